/*
 * Implements the maintenance window's commands over the chosen group's lines, held in lines_.
 * FormCreate lists the groups and chooses the first, and cbbDekChange reads that group's file
 * whole. Each command that changes the list appends or erases a line and then writes the whole
 * list back through WriteGroup. WriteGroup and the add, import and delete commands do nothing
 * unless CanChangeGroup holds, so a group file that could not be read whole is never overwritten.
 * Messages go through the Prompts port, and editing is handed to the EditDek callback.
 */
#include "libraries/logic/dek_wh.h"

#include "libraries/logic/dek_groups.h"
#include "libraries/logic/library_load.h"

#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "ground/project_files.h"

#include <algorithm>
#include <filesystem>

using cp936::gbk;
using ports::MsgButtons;
using ports::MsgIcon;
using ports::MsgResult;

namespace {

const char* const kImportCaption = "定额导入";
const char* const kExportCaption = "导出定额";
const char* const kWindowCaption = "定额库维护";

// The import's open dialog and the export's save dialog both use this spec; titles are passed in
// UTF-8 and converted to code page 936, like the filter.
ports::FileDialogSpec DekFileDialog(const char* titleUtf8)
{
    ports::FileDialogSpec spec;
    spec.title = gbk(titleUtf8);
    spec.filter = gbk("定额库文件(*.Dek)|*.Dek");
    spec.defaultExt = "Dek";
    return spec;
}

} // namespace

TDekWh::TDekWh(ports::Prompts& prompts) : prompts_(prompts) {}

void TDekWh::FormCreate()
{
    folder_ = dekgroups::LibraryFolder();
    // ListGroups gives only valid names, so the FilePath call in cbbDekChange yields a non-empty
    // path for each of them.
    groups_ = dekgroups::ListGroups(folder_);
    if (!groups_.empty())
        cbbDekChange(0);
}

void TDekWh::cbbDekChange(int index)
{
    // An index outside groups_ is ignored and the current group stays chosen.
    if (index < 0 || index >= static_cast<int>(groups_.size()))
        return;
    groupIndex_ = index;
    groupFile_ = dekgroups::FilePath(folder_, groups_[static_cast<std::size_t>(index)], dekgroups::kGroupExt);
    if (projectfiles::FileExists(groupFile_)) {
        dekgroups::GroupFileLines read = dekgroups::ReadGroupLines(groupFile_);
        // groupRead_ is false for a file that is too large or unreadable, which switches off every
        // command that would write it; lines_ is then empty.
        groupRead_ = read.status == dekgroups::GroupRead::Read;
        lines_ = std::move(read.lines);
        if (!groupRead_)
            ReportUnreadGroup(read.status);
    }
    // The selection goes to the first line, or to none when there are no lines.
    selected_ = lines_.empty() ? -1 : 0;
}

void TDekWh::ReportUnreadGroup(dekgroups::GroupRead status)
{
    prompts_.messageBox(dekgroups::UnreadGroupText(groupFile_, status) + gbk("，未读入，也不会被改写。"),
                        gbk(kWindowCaption), MsgIcon::Warning, MsgButtons::OK);
}

// Each line's text is returned, blank and invalid ones included, so row k of the list is lines_[k]
// and selected_ indexes both.
std::vector<std::string> TDekWh::Libraries() const
{
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const dekgroups::GroupLine& line : lines_)
        texts.push_back(line.text);
    return texts;
}

bool TDekWh::SelectedUsable(const std::string& caption)
{
    if (!HasSelection())
        return false;
    if (dekgroups::IsValidLibraryName(SelectedName()))
        return true;
    prompts_.messageBox(gbk("第") + std::to_string(selected_ + 1) + gbk("行“") + SelectedName() +
                            gbk("”不是可用的定额库名称，不能对它进行此操作。"),
                        caption, MsgIcon::Warning, MsgButtons::OK);
    return false;
}

std::string TDekWh::MissingGroupText() const
{
    // Text is given only when no group file was found.
    if (!groupFile_.empty())
        return {};
    const std::string expected = folder_ + std::string(dekgroups::kDefaultGroupUtf8) + std::string(dekgroups::kGroupExt);
    return gbk("没有定额库组文件：定额库组是定额库文件夹中的“组名.lst”文件，例如") + QuotedPath(expected) +
           gbk("。没有组文件，新增、导入和删除定额库无处记录，已停用。");
}

bool TDekWh::Listed(const std::string& name) const
{
    // Each line's bytes are compared exactly, so a name that differs only in case counts as not
    // listed.
    return std::any_of(lines_.begin(), lines_.end(), [&](const dekgroups::GroupLine& l) { return l.text == name; });
}

void TDekWh::WriteGroup()
{
    if (!CanChangeGroup())
        return;
    // Makes sure the folder exists before the group file is written into it.
    projectfiles::EnsureFolder(folder_);
    // A failed write is reported, while lines_ already holds the change.
    if (!dekgroups::WriteGroupLines(groupFile_, lines_))
        prompts_.messageBox(gbk("定额库组文件“") + cp936::fromUtf8Lossy(groupFile_) + gbk("”无法写入！"),
                            gbk(kWindowCaption), MsgIcon::Warning, MsgButtons::OK);
}

bool TDekWh::RoomFor(const std::string& name, const std::string& caption)
{
    // Measures the file that AppendGroupLine would produce, with its CR LF and any end added to an
    // unended last line.
    if (dekgroups::GroupLineFits(lines_, name))
        return true;
    // A longer group file could no longer be read, and every library of the group would be lost to it.
    prompts_.messageBox(gbk("定额库组文件“") + cp936::fromUtf8Lossy(groupFile_) + gbk("”已接近1 MB的上限，不能再加入定额库“") +
                            name + gbk("”。请删除不用的定额库，或把新定额库放到另一个定额库组中。"),
                        caption, MsgIcon::Warning, MsgButtons::OK);
    return false;
}

void TDekWh::RefuseName(const std::string& caption)
{
    prompts_.messageBox(gbk("定额库名称不能为空，也不能含有\\ / : * ? < > | 或“..”！"), caption, MsgIcon::Warning,
                        MsgButtons::OK);
}

void TDekWh::btnEditDekClick()
{
    // Without an EditDek callback or a usable selected line nothing happens; SelectedUsable
    // reports an invalid line itself.
    if (!EditDek || !SelectedUsable(gbk("编辑定额库")))
        return;
    // FilePath takes an existing file of that name whatever the case of its extension; otherwise
    // it names a new .Dek file, which the editor may create.
    const std::string path = dekgroups::FilePath(folder_, SelectedName(), dekgroups::kLibraryExt);
    if (!path.empty())
        EditDek(path);
}

void TDekWh::btnAddDekClick()
{
    if (!CanChangeGroup())
        return;
    std::string name = gbk("定额库");
    if (!prompts_.inputQuery(gbk("新建定额库"), gbk("请输入新定额库名称："), name))
        return;
    if (!dekgroups::IsValidLibraryName(name)) {
        RefuseName(gbk("新建定额库"));
        return;
    }
    // Duplicates are checked only against this group's lines; a .Dek file of that name that
    // another group uses is not looked for here.
    if (Listed(name)) {
        prompts_.messageBox(gbk("定额库“") + name + gbk("”已存在，请重新命名！"), gbk(kImportCaption),
                            MsgIcon::Warning, MsgButtons::OK);
        return;
    }
    if (!RoomFor(name, gbk("新建定额库")))
        return;
    // The new line ends with CR LF and is selected and written, and the library is then opened in
    // the editor even though its file need not exist yet.
    dekgroups::AppendGroupLine(lines_, name);
    selected_ = static_cast<int>(lines_.size()) - 1;
    WriteGroup();
    btnEditDekClick();
}

void TDekWh::btnDeleteDekClick()
{
    if (!CanChangeGroup() || !SelectedUsable(gbk("确认删除")))
        return;
    const std::string name = SelectedName();
    const MsgResult answer = prompts_.messageBox(gbk("确实要删除定额库“") + name + gbk("”吗？"), gbk("确认删除"),
                                                 MsgIcon::Question, MsgButtons::OKCancel);
    if (answer == MsgResult::OK) {
        // The library file is looked up without regard to case; when there is none, only the line
        // is removed. A failure to remove the file goes into ec without a message, and the line is
        // erased either way.
        const std::string file = dekgroups::FindFile(folder_, name, dekgroups::kLibraryExt);
        std::error_code ec;
        if (!file.empty())
            std::filesystem::remove(std::filesystem::u8path(file), ec);
        lines_.erase(lines_.begin() + selected_);
        // After an erase the selection returns to the first line, or to none when the list is now
        // empty.
        selected_ = lines_.empty() ? -1 : 0;
    }
    WriteGroup();
}

void TDekWh::btnCheckInDekClick()
{
    if (!CanChangeGroup())
        return;
    const std::optional<std::string> chosen = prompts_.openFile(DekFileDialog("导入定额"));
    if (!chosen)
        return;
    // The library name is the chosen file's stem converted from UTF-8 to code page 936; a stem
    // that cannot be converted becomes empty and is refused as invalid.
    const std::string name = cp936::fromUtf8(std::filesystem::path(*chosen).stem().string()).value_or("");
    if (!dekgroups::IsValidLibraryName(name)) {
        RefuseName(gbk(kImportCaption));
        return;
    }
    const bool listed = Listed(name);
    // Other groups may use a library file the group does not list: replacing it is asked as well.
    if (listed || !dekgroups::FindFile(folder_, name, dekgroups::kLibraryExt).empty()) {
        const MsgResult answer = prompts_.messageBox(gbk("定额库“") + name + gbk("”已存在，是否覆盖？"),
                                                     gbk(kImportCaption), MsgIcon::Question, MsgButtons::OKCancel);
        if (answer != MsgResult::OK)
            return;
    }
    // Room is checked only when a line will be appended, since replacing a listed library adds
    // nothing to the group file.
    if (!listed && !RoomFor(name, gbk(kImportCaption)))
        return;
    projectfiles::EnsureFolder(folder_);
    // The target is the existing file of that name whatever the case of its extension, so a
    // replacement overwrites it rather than adding a second file.
    if (!projectfiles::CopyFileOver(*chosen, dekgroups::FilePath(folder_, name, dekgroups::kLibraryExt))) {
        prompts_.messageBox(gbk("定额导入失败！"), gbk(kImportCaption), MsgIcon::Warning, MsgButtons::OK);
        return;
    }
    prompts_.messageBox(gbk("定额导入成功！"), gbk(kImportCaption), MsgIcon::Information, MsgButtons::OK);
    // The line is appended only after the copy succeeded, so a failed import leaves the group
    // unchanged.
    if (!listed)
        dekgroups::AppendGroupLine(lines_, name);
    WriteGroup();
}

void TDekWh::btnExportDekClick()
{
    if (!SelectedUsable(gbk(kExportCaption)))
        return;
    const std::string name = SelectedName();
    ports::FileDialogSpec spec = DekFileDialog("导出定额");
    // The save dialog suggests the library name, converted to UTF-8.
    spec.fileName = cp936::toUtf8Lossy(name);
    const std::optional<std::string> target = prompts_.saveFile(spec);
    if (!target)
        return;
    const std::string source = dekgroups::FindFile(folder_, name, dekgroups::kLibraryExt);
    // The failure message covers both a library without a .Dek file and a copy that fails.
    if (!source.empty() && projectfiles::CopyFileOver(source, *target))
        prompts_.messageBox(gbk("定额导出成功！"), gbk(kExportCaption), MsgIcon::Information, MsgButtons::OK);
    else
        prompts_.messageBox(gbk("定额导出失败！"), gbk(kExportCaption), MsgIcon::Warning, MsgButtons::OK);
}

void TDekWh::btnOpenDekFileClick()
{
    // The window has one open-file dialog, titled for the import.
    ports::FileDialogSpec spec = DekFileDialog("导入定额");
    // The dialog starts in the library folder; any existing file chosen goes straight to the
    // editor, whether a group lists it or not.
    spec.initialDir = folder_;
    const std::optional<std::string> chosen = prompts_.openFile(spec);
    if (chosen && projectfiles::FileExists(*chosen) && EditDek)
        EditDek(*chosen);
}
