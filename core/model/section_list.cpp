/*
 * Holds a quota library as sections, each with its quota list, and serves lookups and displays
 * over it. Lookups walk sections and quotas in order and return the first match. FindDe also
 * writes the found quota's DELB from the library name. The chapter view of DisplayGrid rewrites
 * each shown quota's PYM, while SetMissingPinyin fills only empty ones. Number prefixes are read
 * through the shared library-code table.
 */
#include "core/model/section_list.h"

#include "core/model/lib_codes.h"
#include "core/store/copy_with_list.h"
#include "core/text/cp936.h"
#include "core/text/pinyin.h"
#include "core/text/text_helpers.h"
#include "core/view/grid.h"
#include "core/view/tree.h"

ZQ_DEFINE_CLASS(TSectionOb, TZqOb, ZQ_PROP(SectionMC), ZQ_PROP(SectionBH), ZQ_PROP(DeList))

TSectionOb::~TSectionOb() = default;
TSectionList::~TSectionList() = default;

TDEList* GetDeList(const TSectionOb* section)
{
    return section ? section->GetDeList() : nullptr;
}

namespace {

bool contains(std::string_view text, std::string_view sub)
{
    return FindSubText(text, sub) != std::string_view::npos;
}

std::string PinyinInitials(const TVEXGetHzPy& pinyin, const std::string& name)
{
    // Initials are capitalised so SearchDemc can match them against the capitalised search text.
    std::string initials;
    pinyin.GetHzPy(name, initials);
    return cp936::toUpperAscii(initials);
}

void showQuota(view::Grid& grid, int row, int number, const TDEOb& quota)
{
    grid.setCell(0, row, std::to_string(number));
    grid.setCell(1, row, quota.DEBH);
    grid.setCell(2, row, quota.DEMC);
    grid.setCell(3, row, quota.DW);
}

void clearBelowHeader(view::Grid& grid)
{
    // Leaves the header plus one empty row, which DisplayGrid reads as the sign that no section
    // has been placed yet.
    if (grid.rowCount() > 1)
        grid.clearRows(1, grid.rowCount() - 1);
    grid.setRowCount(2);
}

} // namespace

TSectionOb* TSectionList::GetObject(int index) const
{
    // A negative index gives no object.
    return index >= 0 ? GetObAs<TSectionOb>(index) : nullptr;
}

TSectionOb* TSectionList::CopyObject(const TSectionOb* section) const
{
    return CopyObWithList(*this, section, &TSectionOb::DeList);
}

void TSectionList::DisplayTV(ITreeView& tree, const std::string& title) const
{
    TTreeUpdate update(tree);
    tree.Clear();
    // These nodes carry no objects: the tree has only the titled root and one child per section
    // name.
    TMyTreeNode* root = tree.AddChildObject(nullptr, title, nullptr);
    for (int i = 0; i < Count(); ++i)
        if (const TSectionOb* section = GetObject(i))
            tree.AddChildObject(root, section->SectionMC, nullptr);
}

void TSectionList::DisplayGrid(view::Grid& grid, int chapter)
{
    // Chapter -1 lists the quotas of every section one after another, numbered by grid row. It
    // neither sets pinyin nor changes whether the grid is enabled.
    if (chapter == -1) {
        view::UpdateScope update(grid);
        clearBelowHeader(grid);
        for (int i = 0; i < Count(); ++i) {
            const TSectionOb* section = GetObject(i);
            const TDEList* quotas = GetDeList(section);
            if (!quotas)
                continue;
            int first;
            // Two rows means nothing has been placed yet, so the first section starts at row 1. A
            // section with an empty list leaves two rows, so the next one still counts as first.
            if (grid.rowCount() == 2) {
                grid.setRowCount(quotas->Count() + 2);
                first = 1;
            } else {
                first = grid.rowCount();
                grid.setRowCount(grid.rowCount() + quotas->Count());
            }
            for (int k = 0; k < quotas->Count(); ++k)
                if (const TDEOb* quota = quotas->GetObject(k))
                    showQuota(grid, first + k, first + k, *quota);
        }
        return;
    }

    // A chapter with no section leaves the grid cleared and its enabled state unchanged; a section
    // without quotas disables it.
    clearBelowHeader(grid);
    const TSectionOb* section = GetObject(chapter);
    if (!section)
        return;
    TDEList* quotas = section->GetDeList();
    if (!quotas || quotas->Count() == 0) {
        grid.setEnabled(false);
        return;
    }
    grid.setEnabled(true);
    grid.setRowCount(quotas->Count() + 1);
    const TVEXGetHzPy pinyin;
    for (int k = 0; k < quotas->Count(); ++k) {
        TDEOb* quota = quotas->GetObject(k);
        if (!quota)
            continue;
        showQuota(grid, k + 1, k + 1, *quota);
        // Recomputed for every shown quota, overwriting any stored initials.
        quota->PYM = PinyinInitials(pinyin, quota->DEMC);
    }
}

void TSectionList::SetMissingPinyin()
{
    const TVEXGetHzPy pinyin;
    for (int i = 0; i < Count(); ++i) {
        const TDEList* quotas = GetDeList(GetObject(i));
        for (int k = 0; quotas && k < quotas->Count(); ++k)
            if (TDEOb* quota = quotas->GetObject(k); quota && quota->PYM.empty())
                quota->PYM = PinyinInitials(pinyin, quota->DEMC);
    }
}

std::string TSectionList::GetLibName(std::string_view number)
{
    // The code is the first two bytes, so "TJ1-1" gives 土建 and a one-byte number gives nothing.
    if (number.size() < 2)
        return {};
    return LibTypeOfCode(number.substr(0, 2));
}

std::string TSectionList::StripLibCode(std::string_view number)
{
    if (!GetLibName(number).empty())
        return std::string(number.substr(2));
    return std::string(number);
}

TDEOb* TSectionList::FindDe(std::string_view number, std::string_view libraryName)
{
    if (number.empty())
        return nullptr;
    std::string wanted(number);
    const std::string typeName = GetLibName(number);
    // Example: "TJ1-1" searched in "土建2002定额库" passes the library check and looks for "1-1", and
    // the found quota's DELB becomes 土建. A number without a known code is searched as it stands.
    if (!typeName.empty()) {
        if (!contains(libraryName, typeName))
            return nullptr; // the code names another library
        wanted = StripLibCode(number);
    }
    for (int i = 0; i < Count(); ++i) {
        const TDEList* quotas = GetDeList(GetObject(i));
        if (!quotas)
            continue;
        for (int k = 0; k < quotas->Count(); ++k) {
            TDEOb* quota = quotas->GetObject(k);
            if (!quota || quota->DEBH != wanted)
                continue;
            // A library name with none of the type words leaves DELB as stored.
            std::string type = QuotaTypeOfLibraryName(libraryName);
            if (!type.empty())
                quota->DELB = std::move(type);
            return quota;
        }
    }
    return nullptr;
}

std::vector<std::string> TSectionList::SearchDemc(std::string_view text) const
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    const std::string upper = cp936::toUpperAscii(text);
    for (int i = 0; i < Count(); ++i) {
        const TDEList* quotas = GetDeList(GetObject(i));
        if (!quotas)
            continue;
        for (int k = 0; k < quotas->Count(); ++k) {
            const TDEOb* quota = quotas->GetObject(k);
            if (!quota)
                continue;
            // Each of name, number and initials that matches adds its own line, so one quota can
            // appear up to three times. Initials are matched against the capitalised text; name
            // and number are matched against the text as given.
            const int matches = int(contains(quota->DEMC, text)) + int(contains(quota->DEBH, text)) +
                                int(contains(quota->PYM, upper));
            for (int m = 0; m < matches; ++m)
                lines.push_back(quota->DEBH + " " + quota->DEMC + " " + quota->DW);
        }
    }
    return lines;
}

namespace {

template <class T> int DropItemsNotOf(tzqlist& list)
{
    int dropped = 0;
    // Walks backwards so a deletion never shifts an entry not yet visited.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (!list.GetObAs<T>(i)) {
            list.DeleteAt(i);
            ++dropped;
        }
    return dropped;
}

} // namespace

int TSectionList::DropForeignItems()
{
    // Sections are dropped first, so every section left gives an object and GetObject(i) is
    // followed without a check. The count covers both levels.
    int dropped = DropItemsNotOf<TSectionOb>(*this);
    for (int i = 0; i < Count(); ++i)
        if (TDEList* quotas = GetObject(i)->GetDeList())
            dropped += DropItemsNotOf<TDEOb>(*quotas);
    return dropped;
}

TSectionOb* TSectionList::FindZJ(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        TSectionOb* section = GetObject(i);
        // Names compare exactly, and the first section with the name wins.
        if (section && section->SectionMC == name)
            return section;
    }
    return nullptr;
}

void TSectionList::AddSecNameToList(std::vector<std::string>* names) const
{
    if (!names)
        return;
    for (int i = 0; i < Count(); ++i)
        if (const TSectionOb* section = GetObject(i))
            names->push_back(section->SectionMC);
}

TDEOb* FindDe(TSectionList* library, std::string_view number, std::string_view libraryName)
{
    return library ? library->FindDe(number, libraryName) : nullptr;
}

std::vector<std::string> SearchDemc(const TSectionList* library, std::string_view text)
{
    return library ? library->SearchDemc(text) : std::vector<std::string>{};
}
