// The editor's imports and exports: formatted text, chapter files ".sec" and other libraries ".FDek".
#include "libraries/logic/dek_editor.h"
#include "libraries/logic/library_load.h"
#include "ground/project_files.h"

#include "core/globals/global_var.h"
#include "core/model/dek_merge.h"
#include "core/model/dek_text_import.h"
#include "core/model/section_list.h"
#include "core/store/store_error.h"
#include "core/text/cp936.h"
#include "core/view/tree_node.h"
#include "core/view/tree_view.h"

#include <filesystem>
#include <fstream>
#include <memory>

using cp936::gbk;

namespace {

constexpr int kChapterProgressMax = 100;
// A formatted text larger than this is no quota library; it is refused rather than read.
constexpr std::uintmax_t kMaxTextBytes = 64u << 20;

std::optional<std::string> ReadSmallFile(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxTextBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A file name without folder and without its last four characters (the extension ".sec").
std::string ProposedChapterName(const std::string& pathUtf8)
{
    const std::string name = std::filesystem::path(pathUtf8).filename().string();
    std::size_t end = name.size();
    for (int dropped = 0; dropped < 4 && end > 0; ++dropped) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end; // to the start of the UTF-8 character
    }
    return cp936::fromUtf8Lossy(name.substr(0, end));
}

// Why a library read for merging is not merged (code page 936, after the file's name), or nothing when its
// chapters may be merged. Objects that are no chapters or quotas are left out first.
std::optional<std::string> MergeRefusal(const TLoadResult& result, TSectionList& other)
{
    if (result.Damaged())
        return gbk("已损坏或无法读取，未合并。") + "\r\n" + cp936::fromUtf8Lossy(result.Reason);
    if (!result)
        return gbk("不是定额库文件，未合并。") + (result.Reason.empty() ? "" : "\r\n" + cp936::fromUtf8Lossy(result.Reason));
    if (result.Partial)
        return gbk("没有完整读出，未合并。");
    other.DropForeignItems();
    if (other.Count() == 0)
        return gbk("中没有定额章节，未合并。");
    return std::nullopt;
}

void EmptyLibrary(TSectionList& library)
{
    while (library.Count() > 0)
        library.DeleteAt(library.Count() - 1);
}

} // namespace

void TDekEditor::N8Click()
{
    if (prompts_.messageBox(gbk("进行本操作将会替换当前定额库中的所有定额！是否继续？"), gbk("提示"),
                            ports::MsgIcon::Question, ports::MsgButtons::OKCancel) == ports::MsgResult::Cancel)
        return;
    const auto path = prompts_.openFile({{}, gbk("格式化文本文件(*.txt)|*.txt"), "txt", AppPath, {}});
    if (!path || !FileExists(*path))
        return;
    // The text is read into a list of its own first: a failure leaves the library as it was.
    const std::optional<std::string> text = ReadSmallFile(*path);
    if (!text) {
        prompts_.messageBox(gbk("文件导入失败！"), gbk("错误"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
        return;
    }
    TSectionList imported;
    ImportFormattedText(*text, imported);
    EmptyLibrary(*work_);
    for (TZqOb* chapter : imported.Items())
        work_->AddOb(chapter);
    imported.Clear();
    work_->SetMissingPinyin();
    libraryChanged_ = true;
    RefreshChapters();
}

void TDekEditor::pmExportClick()
{
    TSectionOb* chapter = SelectedChapter();
    if (!chapter)
        return;
    const auto path =
        prompts_.saveFile({{}, gbk("定额章节|*.sec|*.sec"), "sec", {}, cp936::toUtf8Lossy(chapter->SectionMC)});
    if (!path)
        return;
    bool saved = false;
    try {
        saved = chapter->DeList && chapter->DeList->SaveToFile(*path, kChapterProgressMax, true);
    } catch (const StoreError&) {
    }
    prompts_.messageBox(gbk(saved ? "导出成功！" : "导出失败！"), gbk("导出定额"), ports::MsgIcon::Information,
                        ports::MsgButtons::OK);
}

void TDekEditor::pmCheckInClick()
{
    const auto path = prompts_.openFile({{}, gbk("定额章节文件|*.sec|*.sec"), "sec", AppPath, {}});
    if (!path)
        return;
    std::unique_ptr<TSectionOb> chapter = AskNewChapter(ProposedChapterName(*path));
    if (!chapter)
        return;
    auto quotas = std::make_unique<TDEList>();
    const TLoadResult result = quotas->LoadFromFile(*path, true);
    if (!result || result.Partial) {
        prompts_.messageBox(gbk("导入失败！"), gbk("导入定额"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
        return;
    }
    const std::string name = chapter->SectionMC;
    chapter->DeList = std::move(quotas);
    work_->AddOb(chapter.release());
    TMyTreeNode* node = views_.tvSection.AddChildObject(RootNode(), name, nullptr);
    views_.tvSection.SetSelected(node);
    libraryChanged_ = true;
}

void TDekEditor::pmiMegDekClick()
{
    const auto path = prompts_.openFile({{}, gbk("定额库文件(*.FDek)|*.FDek"), "FDek", AppPath, {}});
    if (!path || !FileExists(*path))
        return;
    TSectionList other;
    const TLoadResult result = other.LoadFromFile(*path, true);
    if (result.Refused)
        return; // the password prompt was cancelled, or the store has said that the password was wrong
    if (const std::optional<std::string> why = MergeRefusal(result, other)) {
        prompts_.messageBox(gbk("文件") + QuotedPath(*path) + *why, gbk("错误"), ports::MsgIcon::Warning,
                            ports::MsgButtons::OK);
        return;
    }
    MergeDek(*work_, other);
    work_->SetMissingPinyin();
    libraryChanged_ = true;
    RefreshChapters();
}
