/*
 * Prepares the shared state the sample grab windows build on. That state is a temporary program
 * folder, an open project with the default sheet layout in globals, and a small quota library
 * written as .Dek, .idx and .lst group files. WriteSampleLibraryFolder writes under AppPath, so
 * the program folder must be set first, as dekWh does by calling OpenSampleProject before it.
 */
#include "grab_sheet_sample.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/nav_tree.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"

#include <QTemporaryDir>

using cp936::gbk;

void UseSampleProgramFolder()
{
    // The sample's program folder lives as long as the tool and is removed with it.
    static const QTemporaryDir programFolder;
    SetAppPath(programFolder.path().toStdString());
}

void OpenSampleProject(TGcOb& entry, TAppList& project)
{
    RegisterModelClasses();
    UseSampleProgramFolder();
    entry.Mc = cp936::gbk("示例住宅楼");
    // The globals keep pointers to the caller's objects, so entry and project must outlive every
    // window using them; the callers pass statics.
    CurGcOb = &entry;
    CurAppList = &project;
    // Sheet column widths, colours and result format are globals, reset on every call so each
    // sample starts from the same layout.
    NumColWidth = 38, PartColWidth = 63, TypeColWidth = 284, UnitColWidth = 40, SLColWidth = 81, CalcColWidth = 350;
    CalcBKClr = 0x00FFFFFF, MemoBKClr = 0x00E0FFFF, QdBkClr = 0x00FFE8D0;
    DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
    ResFormat = "%0.2f";
}

std::string WriteSampleLibrary(const std::string& folder)
{
    const std::string file = folder + "土建2002定额库.Dek";
    TSectionList library;
    using testing_support::AddSampleChapter;
    AddSampleChapter(library, "土石方工程",
                     {{"1-1", "人工挖土方 一、二类土", "立方米"}, {"1-2", "人工挖土方 三类土", "立方米"},
                      {"1-3", "人工挖沟槽", "立方米"}, {"1-23", "回填土 夯填", "立方米"}});
    AddSampleChapter(library, "砌筑工程",
                     {{"4-1", "砖基础", "立方米"}, {"4-2", "一砖墙", "立方米"}, {"4-10", "砌块墙", "立方米"}});
    AddSampleChapter(library, "混凝土及钢筋混凝土工程", {{"5-1", "混凝土垫层", "立方米"}, {"5-12", "现浇矩形柱", "立方米"}});
    // A chapter with no items, so the library also holds an empty chapter.
    AddSampleChapter(library, "屋面及防水工程", {});
    library.SaveToFile(file, 0, false);

    // The .idx navigation: one top section starting at quota numbers "1-" holding one subsection
    // starting at "4-".
    TSecList nav;
    auto* top = new TSecNode();
    top->Mc = gbk("建筑工程");
    top->BeginDeBh = "1-";
    top->SubList = std::make_unique<TSubList>();
    auto* sub = new TSubNode();
    sub->Mc = gbk("砌筑");
    sub->BeginDeBh = "4-";
    top->SubList->AddOb(sub);
    nav.AddOb(top);
    nav.SaveToFile(folder + "土建2002定额库.idx", 0, false);
    return file;
}


void WriteSampleLibraryFolder()
{
    const std::string folder = AppPath + "定额库/";
    QDir().mkpath(QString::fromStdString(folder));
    WriteSampleLibrary(folder);
    // Group files list library names one per line with CRLF endings in GBK. Of the names listed,
    // only 土建2002定额库 has library files written here.
    testing_support::WriteBytes(folder + "2002定额库.lst", gbk("土建2002定额库\r\n装饰2002定额库\r\n安装2002定额库\r\n"));
    testing_support::WriteBytes(folder + "2008定额库.lst", gbk("市政2008定额库\r\n"));
}
