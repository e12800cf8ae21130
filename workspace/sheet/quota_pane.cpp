/*
 * Loads the quota libraries that the project's group file names, shows the chosen one in the
 * section tree and quota grid, searches it by keyword, inserts quotas from the grid as items, and
 * keeps the supplementary library. A library is handed to the session when the context has one;
 * otherwise the pane owns it and the globals CurDek, CurDekIdx and BcDek point at it. File stamps
 * (size and write time) let ReloadChangedLibrary reload the group or a library only when its files
 * changed on disk. OpenLibraries reads the group, selects its first library, then loads or creates
 * the supplementary file.
 */
#include "workspace/sheet/quota_pane.h"

#include "workspace/sheet/item_commands.h"
#include "workspace/sheet/sheet_context.h"
#include "workspace/sheet/totals_page.h"

#include "core/globals/global_var.h"
#include "core/model/app_list.h"
#include "core/model/gg_ob.h"
#include "core/model/nav_tree.h"
#include "core/model/section_list.h"
#include "core/ports/prompts.h"
#include "core/store/store_error.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"
#include "core/view/tree_view.h"
#include "ground/project_files.h"
#include "ground/project_save.h"
#include "ground/session.h"
#include "libraries/logic/dek_groups.h"
#include "libraries/logic/dek_session.h"

#include <algorithm>
#include <filesystem>

using cp936::gbk;

namespace sheet {

namespace {

// Columns of the quota grid holding a quota's number and its name.
constexpr int kNumberCol = 1;
constexpr int kNameCol = 2;
// Progress maximums passed to SaveToFile for the index and the supplementary library.
constexpr int kIndexProgressMax = 1000;
constexpr int kSupplementaryProgressMax = 100;
// Shown when a library file was read only in part (code page 936 text, converted by gbk where
// used).
const char* const kPartialLibraryText = "定额库文件没有完整读出，定额导航中只有读出的定额。";

// Loaded: the list may be used. Whole: nothing was lost, so the list may be written back over its file.
struct LoadOutcome {
    bool loaded = false;
    bool whole = false;
};

// A partial read gives {true, false}: the list can be shown, but indexWritable_ and
// supplementaryWritable_ stay false, so it is never saved over the fuller file.
LoadOutcome LoadList(tzqlist& list, const std::string& path, bool showProgress)
{
    const TLoadResult r = list.LoadFromFile(path, showProgress);
    return {r.Loaded, r.Loaded && !r.Partial};
}

bool IsAllSpace(std::string_view text)
{
    // Counts any byte up to and including ' ' as space, and an empty text is all space, so
    // clearing the keyword clears the results.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// The global name is pointed at the new object before the old owned one is freed by the move
// assignment.
template <class T> void HoldOwn(std::unique_ptr<T>& owner, T*& name, std::unique_ptr<T> next)
{
    name = next.get();
    owner = std::move(next);
}

// The name is cleared only while it still points at what this owner holds, so a pointer that
// another holder has set since then survives.
template <class T> void ReleaseOwn(std::unique_ptr<T>& owner, T*& name)
{
    if (owner && name == owner.get())
        name = nullptr;
    owner.reset();
}

// The files of a library as they are on disk: a change to either means the library was edited.
std::string FileStamp(const std::string& file)
{
    namespace fs = std::filesystem;
    // The error_code overloads are used, so a missing file gives "-" instead of throwing; an empty
    // name also gives "-".
    std::error_code sizeError;
    std::error_code timeError;
    const auto path = fs::u8path(file);
    const std::uintmax_t size = fs::file_size(path, sizeError);
    const auto time = fs::last_write_time(path, timeError);
    if (file.empty() || sizeError || timeError)
        return "-"; // no file
    return std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
}

// Both the library file and its index file count: an edit to either changes the joined
// "size@time|size@time" string.
std::string LibraryFilesStamp(const std::string& name)
{
    const std::string folder = dekgroups::LibraryFolder();
    return FileStamp(dekgroups::FindFile(folder, name, dekgroups::kLibraryExt)) + "|" +
           FileStamp(dekgroups::FindFile(folder, name, dekgroups::kIndexExt));
}

} // namespace

// Each non-empty term drops the lines that do not contain it. For example, "a,,b" filters by "a",
// skips the empty term, then filters by "b".
void FilterResultLines(std::string_view terms, std::vector<std::string>& lines)
{
    // "," is ASCII below every trail byte, so the first one found is a character of its own.
    while (true) {
        const std::size_t comma = terms.find(',');
        const std::string_view term = terms.substr(0, comma);
        if (!term.empty())
            std::erase_if(lines, [term](const std::string& line) { return FindSubText(line, term) == std::string::npos; });
        if (comma == std::string_view::npos)
            return;
        terms.remove_prefix(comma + 1);
    }
}

// Nothing changes without a loaded library. Text with no comma runs a fresh search. With a comma,
// only the text after the first comma filters the current results. For example, "abc" searches;
// "abc," waits; "abc,d" keeps the lines containing "d".
void QuotaSearch::KeywordChange(const TSectionList* library, std::string_view text)
{
    if (!library || library->Count() == 0)
        return;
    if (IsAllSpace(text)) {
        results_.clear();
        return;
    }
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        results_ = library->SearchDemc(text);
        return;
    }
    if (comma + 1 == text.size())
        return; // waiting for the next term
    FilterResultLines(text.substr(comma + 1), results_);
}

QuotaPane::QuotaPane(ItemCommands& itemCmds, TotalsPage& totals, EditedItem& edit, SheetState& state,
                     ports::Prompts& prompts, SheetContext& context)
    : SheetPart(state), itemCmds_(itemCmds), totals_(totals), E(edit), prompts_(prompts), cx_(context)
{
}

QuotaPane::~QuotaPane()
{
    ReleaseOwn(ownLibrary_, CurDek);
    ReleaseOwn(ownIndex_, CurDekIdx);
    ReleaseOwn(ownSupplementary_, BcDek);
}

// When a session exists it takes ownership and the pane keeps nothing; otherwise the pane owns the
// lists and names them through the globals.
void QuotaPane::HoldLibrary(std::unique_ptr<TSectionList> library, std::unique_ptr<TSecList> index)
{
    if (cx_.session) {
        cx_.session->SetLibrary(std::move(library), std::move(index));
        return;
    }
    HoldOwn(ownLibrary_, CurDek, std::move(library));
    HoldOwn(ownIndex_, CurDekIdx, std::move(index));
}

void QuotaPane::HoldSupplementary(std::unique_ptr<TSectionList> library)
{
    if (cx_.session)
        cx_.session->SetSupplementaryLibrary(std::move(library));
    else
        HoldOwn(ownSupplementary_, BcDek, std::move(library));
}

// The group must be read before the first name can be chosen. The supplementary library is loaded
// last, and its changed flag is reset first.
void QuotaPane::OpenLibraries()
{
    LoadLibraryGroup(true);
    if (!libraryNames_.empty()) {
        chosen_ = libraryNames_.front();
        totals_.ChooseLibrary(chosen_); // both combos show the first entry
        cmbInfoPriceChange(chosen_);
    }
    BcDekChanged = false;
    BcDekLoaded = LoadSupplementaryLibrary();
}

// This creates the project's attribute object when it is missing and writes the default group name
// into DeFile when it is empty, so asking for the path changes the project. Returns an empty
// string when no project is open or no group file is found.
std::string QuotaPane::GroupFile() const
{
    if (!CurAppList)
        return {};
    if (!CurAppList->GetAttOb())
        CurAppList->AttOb = std::make_unique<TAppAttob>();
    std::string& group = CurAppList->GetAttOb()->DeFile;
    if (group.empty())
        group = gbk(dekgroups::kDefaultGroupUtf8);
    return dekgroups::FindFile(dekgroups::LibraryFolder(), group, dekgroups::kGroupExt);
}

// The stamp is taken before the read, so a later edit to the group file is seen by
// ReloadChangedLibrary. With noReload false, the current library is reloaded first. namesSerial_
// changes on every read of the group.
void QuotaPane::LoadLibraryGroup(bool noReload)
{
    const std::string groupFile = GroupFile();
    groupStamp_ = FileStamp(groupFile);
    if (!noReload)
        cmbInfoPriceChange(chosen_);
    if (groupFile.empty())
        return; // no group file: the combos keep what they had
    dekgroups::GroupRead read = dekgroups::GroupRead::Read;
    libraryNames_ = dekgroups::ReadGroupFile(groupFile, &read);
    if (read != dekgroups::GroupRead::Read)
        prompts_.messageBox(dekgroups::UnreadGroupText(groupFile, read) + gbk("，其中的定额库无法选用。"),
                            gbk("禾岚提示"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
    // Each combo keeps showing its choice while the group still names it; otherwise it has no selection.
    auto listed = [this](const std::string& name) {
        return std::find(libraryNames_.begin(), libraryNames_.end(), name) != libraryNames_.end();
    };
    if (!listed(chosen_))
        chosen_.clear();
    if (!listed(totals_.LibraryChoice()))
        totals_.ChooseLibrary({});
    ++namesSerial_;
}

// A changed group file is re-read without reloading; the chosen library reloads only when its own
// files changed since loadedStamp_.
void QuotaPane::ReloadChangedLibrary()
{
    if (FileStamp(GroupFile()) != groupStamp_)
        LoadLibraryGroup(true);
    if (!chosen_.empty() && LibraryFilesStamp(chosen_) != loadedStamp_)
        cmbInfoPriceChange(chosen_);
}

// An empty name clears the search and then leaves the loaded library in place. A missing library
// file still replaces the library with an empty list, leaves CurDekName empty, and shows the name
// in status_.
void QuotaPane::cmbInfoPriceChange(const std::string& name)
{
    search_.Clear();
    keyword_.clear();
    if (name.empty())
        return;
    chosen_ = name;
    const std::string folder = dekgroups::LibraryFolder();
    auto library = std::make_unique<TSectionList>();
    CurDekName.clear();
    loadedStamp_ = LibraryFilesStamp(name);
    // The stamp is taken before loading, so an edit made during the load causes a reload next
    // time.
    if (const std::string file = dekgroups::FindFile(folder, name, dekgroups::kLibraryExt); !file.empty()) {
        // A damaged file is told once per load; the name stays current, as with a missing file.
        projectsave::LoadListFile(prompts_, *library, file, QuotaLibraryLoadMessages(gbk(kPartialLibraryText)));
        library->SetMissingPinyin();
        CurDekName = name;
    }
    status_ = name;
    auto index = std::make_unique<TSecList>();
    indexWritable_ = false;
    if (const std::string file = dekgroups::FindFile(folder, name, dekgroups::kIndexExt); !file.empty())
        indexWritable_ = LoadList(*index, file, false).whole;
    // The panes show the new lists before the old ones go, so no node ever holds a freed object.
    if (cx_.sectionTree)
        index->DisplayTv(*cx_.sectionTree);
    if (cx_.dekGrid)
        library->DisplayGrid(*cx_.dekGrid, -1);
    HoldLibrary(std::move(library), std::move(index));
}

void QuotaPane::edtKeywordChange(const std::string& text)
{
    keyword_ = text;
    search_.KeywordChange(CurDek, text);
}

namespace {

// Scans from row 1 and compares the ASCII-uppercased start of each number cell with number as
// given, so a number holding lowercase letters never matches. An empty number matches the first
// data row.
std::optional<int> RowStartingWith(const view::Grid* grid, std::string_view number)
{
    if (!grid)
        return std::nullopt;
    for (int row = 1; row < grid->rowCount(); ++row) {
        const std::string& cell = grid->cell(kNumberCol, row);
        if (cell.size() >= number.size() && cp936::toUpperAscii(std::string_view(cell).substr(0, number.size())) == number)
            return row;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> QuotaPane::tvSectionChange(TMyTreeNode* node) const
{
    if (!node || !cx_.sectionTree)
        return std::nullopt;
    const auto* ob = dynamic_cast<const TDeBaseOb*>(cx_.sectionTree->NodeData(node));
    if (!ob)
        return std::nullopt;
    return RowStartingWith(cx_.dekGrid, ob->BeginDeBh);
}

// The quota number is a result line's text up to its first space, or the whole line when it has no
// space.
std::optional<int> QuotaPane::lstResultClick(int index) const
{
    const std::vector<std::string>& lines = search_.Results();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return std::nullopt;
    const std::string& line = lines[static_cast<std::size_t>(index)];
    return RowStartingWith(cx_.dekGrid, std::string_view(line).substr(0, line.find(' ')));
}

// Row 0 and rows without a number are ignored; the item text is "number|name".
void QuotaPane::InsertFromGrid(const view::Grid& grid, int row)
{
    if (row < 1 || row >= grid.rowCount() || grid.cell(kNumberCol, row).empty())
        return;
    itemCmds_.InsertGG(InsertMode::NextToCurrent, grid.cell(kNumberCol, row) + "|" + grid.cell(kNameCol, row));
}

// Cancelling the input box leaves the section's name and the node text unchanged.
void QuotaPane::PmiRenSectionClick(TMyTreeNode* node)
{
    if (!node || !cx_.sectionTree)
        return;
    auto* ob = dynamic_cast<TDeBaseOb*>(cx_.sectionTree->NodeData(node));
    if (!ob)
        return;
    std::string name = ob->Mc;
    if (!prompts_.inputQuery(gbk("禾岚软件"), gbk("请输入新名称"), name))
        return;
    ob->Mc = name;
    cx_.sectionTree->SetNodeText(node, name);
}

// Saves only an index that was read whole.
void QuotaPane::PmiSaveSectionClick()
{
    if (!CurDekIdx || !indexWritable_)
        return;
    const std::string file = dekgroups::FindFile(dekgroups::LibraryFolder(), chosen_, dekgroups::kIndexExt);
    if (!file.empty())
        CurDekIdx->SaveToFile(file, kIndexProgressMax, false);
}

// The old supplementary list is replaced by an empty one before anything else, so a failed load
// leaves an empty list. When the file does not exist yet, the folder is created and the empty list
// is saved to create it. In that case a successful save counts as loaded and writable, and
// BcDekLoaded is set here as well.
bool QuotaPane::LoadSupplementaryLibrary()
{
    HoldSupplementary(std::make_unique<TSectionList>());
    supplementaryWritable_ = false;
    const std::string file = SupplementaryLibraryFile();
    if (file.empty())
        return false;
    if (projectfiles::FileExists(file)) {
        const LoadOutcome outcome = LoadList(*BcDek, file, true);
        BcDek->SetMissingPinyin();
        supplementaryWritable_ = outcome.whole;
        return outcome.loaded;
    }
    projectfiles::EnsureFolder(dekgroups::LibraryFolder());
    BcDekLoaded = static_cast<bool>(BcDek->SaveToFile(file, kSupplementaryProgressMax, false));
    supplementaryWritable_ = BcDekLoaded;
    return BcDekLoaded;
}

// Never creates the file; saves only when it exists and was read whole or created by this pane.
bool QuotaPane::SaveSupplementaryLibrary()
{
    if (!BcDek || !supplementaryWritable_)
        return false;
    const std::string file = SupplementaryLibraryFile();
    if (file.empty() || !projectfiles::FileExists(file))
        return false;
    return static_cast<bool>(BcDek->SaveToFile(file, kSupplementaryProgressMax, true));
}

// The warning names whichever condition blocks the save. BcDekChanged is set only when the
// context's callback reports that it added the quota.
void QuotaPane::mniAddByBcDeClick()
{
    TGGOb* item = E.Item();
    if (!item || !BcDek || !cx_.AddSupplementaryQuota)
        return;
    // A quota filed where it cannot be saved would be gone at the next start.
    if (SupplementaryLibraryFile().empty() || !supplementaryWritable_) {
        const std::string why = SupplementaryLibraryFile().empty()
                                    ? NoSupplementaryLibraryText()
                                    : gbk("补充定额库文件没有完整读出，增加的定额无法保存。");
        prompts_.messageBox(why, gbk("增加到补充定额库"), ports::MsgIcon::Warning, ports::MsgButtons::OK);
        return;
    }
    if (cx_.AddSupplementaryQuota(item->GetDeCode(), item->GetGgName(), BcDek, item))
        BcDekChanged = true;
}

} // namespace sheet
