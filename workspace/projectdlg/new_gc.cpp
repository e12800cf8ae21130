/*
 * Holds the logic of the new-project and project-properties dialog, working on the globals
 * CurGcOb, CurAppList and GcList. InitialFields gives defaults in new mode or the open project's
 * values in edit mode. Confirm checks the name first. In edit mode it renames the project file and
 * entry and rewrites the attributes. In new mode it builds a fresh list with default delimiters,
 * the fields and one empty part per name, saves it, and puts its entry at the top of GcList. Every
 * message goes through prompts_.
 */
#include "workspace/projectdlg/new_gc.h"

#include "core/globals/file_names.h"
#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/project_delimiters.h"
#include "core/model/project_widths.h"
#include "core/text/cp936.h"
#include "ground/date_time.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "workspace/projectdlg/project_name.h"

#include <algorithm>
#include <exception>
#include <memory>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;
using ports::MsgResult;

namespace projectdlg {

const std::vector<std::string>& EstimateKinds()
{
    // Built once on the first call, with each literal converted to code page 936.
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> out;
        for (const char* k : {"标底", "概算", "估算", "结算", "决算", "清单", "审核", "投标", "预算", "综合价"})
            out.push_back(gbk(k));
        return out;
    }();
    return kinds;
}

TNewGcController::TNewGcController(ports::Prompts& prompts, bool editMode, int pixelsPerInch)
    : prompts_(prompts), editMode_(editMode), ppi_(pixelsPerInch)
{
}

std::vector<std::string> TNewGcController::LibraryGroups()
{
    std::vector<std::string> names;
    // Lists the ".lst" files of that folder; an empty result leaves deFile empty in InitialFields.
    ListFileNames(AppPath + "定额库/", ".lst", &names);
    return names;
}

NewGcFields TNewGcController::InitialFields(const std::vector<std::string>& groups) const
{
    NewGcFields f;
    if (!editMode_) {
        f.name = gbk("未命名工程");
        f.dyrq = datetime::Now();
        f.bzlb = EstimateKinds().front();
        if (!groups.empty()) {
            // The preferred group wins when listed, else the first: {"A", "2005定额库"} gives
            // "2005定额库", {"A", "B"} gives "A".
            const std::string preferred = gbk("2005定额库");
            f.deFile = std::find(groups.begin(), groups.end(), preferred) != groups.end() ? preferred : groups.front();
        }
        // Four default parts, "分部1" to "分部4".
        for (int i = 1; i <= 4; ++i)
            f.parts.push_back(gbk("分部") + std::to_string(i));
        return f;
    }
    // Edit mode: fields whose source is missing (no open project, no attributes) stay empty or
    // zero.
    if (CurGcOb)
        f.name = CurGcOb->Mc;
    if (const TAppAttob* att = GetAttOb(CurAppList)) {
        f.bzdw = att->BZDW;
        f.jsdw = att->JSDW;
        f.bzr = att->BZR;
        f.hdr = att->HDR;
        f.dyrq = att->DYRQ;
        f.bzlb = att->BZLB;
        f.deFile = att->DeFile;
    }
    if (CurAppList)
        for (int i = 0; i < CurAppList->Count(); ++i)
            if (const TPartOb* part = CurAppList->GetObject(i))
                f.parts.push_back(part->Mc);
    return f;
}

void TNewGcController::AddPart(std::vector<std::string>& parts)
{
    // The number is the count plus one, so three parts add "分部4"; after deleting 分部2 of three, the
    // next added is 分部3 again.
    parts.push_back(gbk("分部") + std::to_string(parts.size() + 1));
}

bool TNewGcController::DeletePart(std::vector<std::string>& parts, int index)
{
    // Checked before the index, so a one-part list is refused with the message whatever row is
    // asked for.
    if (parts.size() <= 1) {
        Error(gbk("不能删除,一个工程必须至少有一个部!"));
        return false;
    }
    // An out-of-range row, such as -1 when the grid has no current row, is refused without a
    // message.
    if (index < 0 || index >= static_cast<int>(parts.size()))
        return false;
    parts.erase(parts.begin() + index);
    return true;
}

void TNewGcController::PasswordChanged(const std::string& newPassword)
{
    if (!editMode_) {
        // New mode only keeps it; ApplyFields writes it into the new list.
        password_ = newPassword;
        return;
    }
    // Edit mode with no open project does nothing and tells nothing.
    if (!CurAppList)
        return;
    CurAppList->SetPassword(newPassword);
    prompts_.messageBox(gbk("更改成功！"), gbk("禾岚提示："), MsgIcon::Information, MsgButtons::OK);
}

void TNewGcController::ApplyFields(const NewGcFields& f, TAppList& list) const
{
    TAppAttob* att = list.GetAttOb();
    // Without attributes nothing is written, neither the password nor the version.
    if (!att)
        return;
    att->BZDW = f.bzdw;
    att->BZR = f.bzr;
    att->HDR = f.hdr;
    att->JSDW = f.jsdw;
    att->DYRQ = f.dyrq;
    att->BZLB = f.bzlb;
    // In edit mode the password is not written here; PasswordChanged has already set it on the
    // open project.
    if (!editMode_)
        list.SetPassword(password_);
    list.FileVersion = "1.3";
    StoreColumnWidths(*att, ppi_);
    att->DeFile = f.deFile;
}

void TNewGcController::Error(const std::string& text)
{
    prompts_.messageBox(text, gbk("禾岚提示"), MsgIcon::Error, MsgButtons::OK);
}

TNewGcController::Result TNewGcController::Confirm(const NewGcFields& fields,
                                                   const std::function<bool()>& closeOpenProject)
{
    // Checked in both modes before anything else changes.
    if (!IsValidProjectName(fields.name)) {
        Error(gbk("工程名为非法值!"));
        return Result::StayOpen;
    }
    return editMode_ ? ConfirmEdit(fields) : ConfirmNew(fields, closeOpenProject);
}

TNewGcController::Result TNewGcController::ConfirmEdit(const NewGcFields& fields)
{
    if (!CurGcOb || !CurAppList)
        return Result::StayOpen;
    // A rename happens only when the name changed; the same name goes straight to the update.
    if (fields.name != CurGcOb->Mc) {
        const int other = FindGcIndex(fields.name, GcList);
        // Taken when another entry of GcList has the name or a file of that name exists; the open
        // project's own entry does not count.
        const bool taken = (other >= 0 && GcList->GetObject(other) != CurGcOb) ||
                           projectfiles::FileExists(projectfiles::ProjectFile(fields.name));
        if (taken) {
            Error(gbk("工程名已经存在，请用其他工程名"));
            return Result::StayOpen;
        }
        const std::string from = projectfiles::ProjectFile(CurGcOb->Mc);
        // A missing old file leaves nothing to rename and the name still changes; a failed rename
        // stops before anything is changed.
        if (projectfiles::FileExists(from) &&
            !projectfiles::RenameFileNoReplace(from, projectfiles::ProjectFile(fields.name))) {
            Error(gbk("工程文件改名失败：\r\n") + cp936::fromUtf8Lossy(from));
            return Result::StayOpen;
        }
    }
    // The name changes only after the file has its new name, so the entry and the file agree.
    CurGcOb->SetMc(fields.name);
    ApplyFields(fields, *CurAppList);
    return Result::CloseOK;
}

TNewGcController::Result TNewGcController::ConfirmNew(const NewGcFields& fields,
                                                      const std::function<bool()>& closeOpenProject)
{
    const std::string file = projectfiles::ProjectFile(fields.name);
    // An existing file needs a Yes; any other answer keeps the dialog open and nothing is written.
    if (projectfiles::FileExists(file) &&
        prompts_.messageBox(gbk("工程\"") + fields.name + gbk("\"已存在，是否覆盖？"), gbk("提示"), MsgIcon::Question,
                            MsgButtons::YesNo) != MsgResult::Yes)
        return Result::StayOpen;
    // The open project would be saved over the new file when its sheet closes later.
    if (CurGcOb && cp936::sameTextAscii(CurGcOb->Mc, fields.name) && closeOpenProject && !closeOpenProject())
        return Result::StayOpen;

    auto list = std::make_unique<TAppList>();
    list->AttOb = std::make_unique<TAppAttob>();
    // The default delimiters come first, then the dialog's fields on top.
    FillDefaultDelimiters(*list->GetAttOb());
    ApplyFields(fields, *list);
    // Each part name becomes a part with an empty GGList, in the dialog's order.
    for (const std::string& partName : fields.parts) {
        auto* part = new TPartOb;
        part->Mc = partName;
        part->GGList = std::make_unique<TGGList>();
        list->AddOb(part);
    }
    // Saved before GcList is touched: on failure the unsaved list is dropped and the project list
    // stays as it was.
    if (!projectsave::SaveListFile(prompts_, *list, file, projectsave::SavedFile::Project,
                                   {.backupExt = "", .recordCount = 0, .showProgress = false, .createFolder = true}))
        return Result::StayOpen;

    if (GcList) {
        // An entry already of that name, as after an overwrite, is taken out and reused, so the
        // name never appears twice; its date is set anew either way.
        TGcOb* entry = GcList->FindGc(fields.name, false);
        if (entry)
            GcList->Extract(GcList->IndexOf(entry));
        else
            entry = new TGcOb;
        entry->SetMc(fields.name);
        entry->CreDate = datetime::Now();
        // Index 0 puts the new project at the top of the list.
        GcList->InsertOb(0, entry);
    }
    return Result::CloseOK;
}

} // namespace projectdlg
