/*
 * Files a quota typed into the supplementary-quota dialog into a section list and points a
 * calculation-sheet item at it. FileBcDe looks the number up with FindBcDe across every chapter.
 * On a match, the existing quota is refilled only if the user confirms. Otherwise a new quota goes
 * into the chapter that ChapterNamed finds or creates, and FillQuota sets the same fields on
 * either path. Afterwards missing initials are filled and the item's name, unit and kind are set,
 * even when the overwrite was cancelled.
 */
#include "libraries/logic/add_bc_de.h"

#include "core/globals/global_var.h"
#include "core/model/gg_ob.h"
#include "core/model/section_list.h"
#include "core/ports/prompts.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"

#include <memory>

using cp936::gbk;

namespace {

const char* const kQuotaKindUtf8 = "补充定额";

// The chapter of that name, appended with the index for new chapters when the library has none.
TSectionOb& ChapterNamed(TSectionList& list, const std::string& name)
{
    // A null result means no chapter has that name, so a new one is made.
    if (TSectionOb* found = list.FindZJ(name))
        return *found;
    // The new chapter is handed to the list by AddOb and is not deleted here.
    auto* chapter = new TSectionOb();
    chapter->SectionMC = name;
    chapter->SectionBH = std::string(kNewChapterIndex);
    list.AddOb(chapter);
    return *chapter;
}

void FillQuota(TDEOb& quota, const BcDeInput& input)
{
    quota.Sx = input.Sx;
    quota.DW = input.DW;
    quota.DEMC = input.DeMc;
    quota.DEBH = input.DeBh;
    quota.DELB = gbk(kQuotaKindUtf8);
    // On an overwrite this also drops the old name's initials, so they cannot outlive a renamed
    // quota.
    quota.PYM.clear(); // the new name's initials are set when the quota is filed
}

} // namespace

// A null list gives an empty vector rather than an error.
std::vector<std::string> BcChapterNames(const TSectionList* list)
{
    std::vector<std::string> names;
    if (list)
        list->AddSecNameToList(&names);
    return names;
}

std::vector<std::string> CommonUnits()
{
    TIniFile ini(AppPath + "系统设置.ini");
    // The built-in unit list is used only when the key is absent from the file.
    const std::string units =
        ini.ReadString(gbk("常用单位"), gbk("单位"), gbk("米,平方米,立方米,千克,吨,升,克,套,台,个,件"));
    std::vector<std::string> out;
    std::size_t start = 0;
    // The condition uses `<=` so the text after the last comma is still read. For "米,,吨" the parts
    // are "米" and "吨", because the empty middle part fails `comma > start`. An empty string gives
    // no units.
    while (start <= units.size()) { // a comma is never the trail byte of a double-byte character
        std::size_t comma = units.find(',', start);
        if (comma == std::string::npos)
            comma = units.size();
        if (comma > start)
            out.push_back(units.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

TDEOb* FindBcDe(TSectionList* list, std::string_view number)
{
    if (!list || number.empty())
        return nullptr;
    // The search runs chapter by chapter, so with duplicate numbers the copy in the earliest
    // chapter wins. A chapter whose GetDeList is null is passed over.
    for (int i = 0; i < list->Count(); ++i)
        if (const TDEList* quotas = GetDeList(list->GetObject(i)))
            if (TDEOb* quota = quotas->FindbyDeBh(number))
                return quota;
    return nullptr;
}

void FileBcDe(const BcDeInput& input, TSectionList* list, TGGOb* item, ports::Prompts& prompts)
{
    if (!list)
        return;
    if (TDEOb* existing = FindBcDe(list, input.DeBh)) {
        // Only OK refills the quota; Cancel or any other answer leaves it unchanged.
        if (prompts.messageBox(gbk("该定额项已存在，你确定要覆盖吗？"), gbk("禾岚提示"), ports::MsgIcon::Question,
                               ports::MsgButtons::OKCancel) == ports::MsgResult::OK)
            FillQuota(*existing, input);
    } else {
        // An empty chapter text selects the automatic chapter, converted to code page 936 before
        // the name lookup.
        TSectionOb& chapter = ChapterNamed(*list, input.SecName.empty() ? gbk(kAutoChapterNameUtf8) : input.SecName);
        // A found chapter may have no quota list yet, so one is created on first use.
        if (!chapter.DeList)
            chapter.DeList = std::make_unique<TDEList>();
        auto* quota = new TDEOb();
        FillQuota(*quota, input);
        chapter.DeList->AddOb(quota);
    }
    // This runs on all paths, including a cancelled overwrite.
    list->SetMissingPinyin();
    if (item) {
        // For example, number "B1-1" with name "砌砖" gives "B1-1|砌砖"; with no name, the number
        // alone.
        item->Mc = input.DeMc.empty() ? input.DeBh : input.DeBh + "|" + input.DeMc;
        item->DW = input.DW;
        item->DeLb = gbk(kQuotaKindUtf8);
    }
}
