// The positioning combo's fuzzy search and moving between items by number.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"

#include <optional>
#include <string>
#include <vector>

namespace sheet_test {
namespace {

class ItemSearchTest : public SheetItems {
protected:
    // A part with the given items (UTF-8 names), shown, the combo entered.
    void Part(std::initializer_list<const char*> names)
    {
        TPartOb* part = AddPart("墙体");
        for (const char* name : names)
            AddItem(part, name, "1", "", 1, gsEvaluated);
        ShowPart(1);
        c->Search().SearchCobEnter();
    }
    // Each search's found entry (1-based), 0 for none.
    std::vector<int> Searches(const char* text, int times)
    {
        c->Search().SearchCobChange(gbk(text));
        std::vector<int> found;
        for (int k = 0; k < times; ++k)
            found.push_back(c->Search().QryAcionExecute() ? c->State().SearchBox->selected + 1 : 0);
        return found;
    }
    const sheet::SearchBoxState& Box() { return c->State().SearchBox; }
};

TEST_F(ItemSearchTest, RepeatedSearchWalksTheMatchesAndStartsOver)
{
    Part({"墙", "砖墙", "墙面"});
    EXPECT_EQ(Box().entries, (std::vector<std::string>{gbk("1－墙"), gbk("2－砖墙"), gbk("3－墙面")}));
    EXPECT_EQ(Searches("墙", 5), (std::vector<int>{1, 2, 3, 0, 1}));
    // Found: the item is current with its expression editor, its number cell marked, the combo shows the text.
    const sheet::EditedItem& e = c->Edited();
    const sheet::EditorsState& ed = c->Cells().Editors();
    const sheet::SheetState& s = c->State();
    TGGOb* first = Items()->GetObject(0);
    EXPECT_EQ(e.Item(), first);
    EXPECT_TRUE(ed.JssEdt.visible);
    EXPECT_EQ(e.Row(), first->BeRow);
    EXPECT_EQ(grid.cellColor(calccol::Number, first->BeRow), FoundClr);
    EXPECT_EQ(Box().text, gbk("墙"));
    EXPECT_EQ(s.SearchText, gbk("墙"));
}

TEST_F(ItemSearchTest, TheComboSearchLeavesTheFocusWhereItIsTheTotalsJumpFocusesTheEditor)
{
    Part({"墙", "砖墙", "墙面"});
    const sheet::EditedItem& e = c->Edited();
    const sheet::EditorsState& ed = c->Cells().Editors();
    // The search runs from the combo: the editor goes onto the match, the keys stay with the combo.
    fakeView.focused.reset();
    EXPECT_EQ(Searches("墙", 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ed.JssEdt.visible);
    EXPECT_EQ(ed.JssEdt.tag, Items()->GetObject(1)->BeRow);
    EXPECT_FALSE(fakeView.focused.has_value());
    EXPECT_FALSE(c->Window().FocusTimer.enabled); // nor does the focus timer take them later
    // The totals page's jump is for editing the item: the expression editor gets the focus.
    EXPECT_TRUE(c->Search().SearchFor(gbk("墙面")));
    EXPECT_EQ(fakeView.focused, std::optional<sheet::EditorId>(sheet::EditorId::Jss));
    EXPECT_EQ(e.Item(), Items()->GetObject(2));
}

TEST_F(ItemSearchTest, WhatEachSearchFinds)
{
    Part({"墙", "砖墙", "墙面", "240墙", "旳"}); // 旳 is 0x95 0x41: its second byte is the letter A
    struct Case {
        const char* text;
        int times;
        std::vector<int> found;
    } const cases[] = {
        {"2", 3, {2, 4, 0}},      // the number belongs to the entry
        {"－墙", 3, {1, 3, 0}},   // and so does the dash
        {"A", 1, {0}},            // letters never match inside a double-byte character
        {"墙面", 2, {3, 0}},
        {"  ", 1, {0}},           // a blank text does nothing
    };
    for (const Case& k : cases)
        EXPECT_EQ(Searches(k.text, k.times), k.found) << k.text;
}

TEST_F(ItemSearchTest, TypingRestartsButTheProgramSettingTheTextDoesNot)
{
    Part({"墙", "砖墙", "墙面"});
    EXPECT_EQ(Searches("墙", 2), (std::vector<int>{1, 2}));
    // The search put its text back into the combo; the next search goes on after entry 2.
    EXPECT_TRUE(c->Search().QryAcionExecute());
    EXPECT_EQ(Box().selected, 2);
    // One character changed by the user: from the first entry again, with the new text.
    EXPECT_EQ(Searches("砖", 1), (std::vector<int>{2}));
    EXPECT_EQ(Searches("墙", 1), (std::vector<int>{1}));
}

TEST_F(ItemSearchTest, EntriesOfItemsDeletedSinceTheListWasMadeAreNoMatch)
{
    Part({"墙", "砖墙", "墙面"});
    TGGList* list = Items();
    c->Navigation().PosByNo(1);
    list->DeleteOb(list->GetObject(2));
    c->Document().RowsChanged(false);
    ASSERT_EQ(Box().entries.size(), 3u); // the list was made before
    EXPECT_EQ(Searches("墙", 4), (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(Searches("3－", 1), (std::vector<int>{0}));
    c->Search().SearchCobEnter();
    EXPECT_EQ(Box().entries.size(), 2u);
}

TEST_F(ItemSearchTest, TheTotalsJumpSearchesTheNameFromTheTop)
{
    Part({"墙", "砖墙", "墙面"});
    EXPECT_EQ(Searches("墙面", 1), (std::vector<int>{3}));
    // A stale search state and list: the jump makes both anew.
    Items()->GetObject(0)->Mc = gbk("砖墙");
    EXPECT_TRUE(c->Search().SearchFor(gbk("砖墙")));
    EXPECT_EQ(Box().selected, 0);
    EXPECT_EQ(Box().text, gbk("砖墙"));
    EXPECT_EQ(c->Edited().Item(), Items()->GetObject(0));
    EXPECT_TRUE(c->Search().QryAcionExecute());
    EXPECT_EQ(Box().selected, 1);
}

TEST_F(ItemSearchTest, MovingByNumber)
{
    Part({"墙", "砖墙", "墙面"});
    const sheet::EditedItem& e = c->Edited();
    const sheet::EditorsState& ed = c->Cells().Editors();
    TGGList* list = Items();
    ASSERT_TRUE(c->Navigation().PosByNo(2));
    EXPECT_EQ(c->Navigation().GetCurNo(), 2);
    EXPECT_TRUE(c->Navigation().PosPreGG());
    EXPECT_EQ(c->Navigation().GetCurNo(), 1);
    EXPECT_FALSE(c->Navigation().PosPreGG()); // on the first item
    EXPECT_EQ(c->Navigation().GetCurNo(), 1);
    EXPECT_FALSE(c->Navigation().PosByNo(0));
    ASSERT_TRUE(c->Navigation().PosByNo(3));
    EXPECT_TRUE(ed.JssEdt.visible);
    EXPECT_EQ(e.Row(), list->GetObject(2)->BeRow);
    grid.options().disjunctRowSelect = true;
    // Past the last item: the name editor on the row after it, for a new item.
    EXPECT_FALSE(c->Navigation().PosNextGG());
    TGGOb* last = list->GetObject(2);
    EXPECT_TRUE(ed.GgEdt.visible);
    EXPECT_FALSE(ed.JssEdt.visible);
    EXPECT_EQ(e.Row(), last->BeRow + 2 * last->RowCout);
    EXPECT_TRUE(grid.options().disjunctRowSelect);
    EXPECT_EQ(c->Navigation().GetCurNo(), 3);
}

} // namespace
} // namespace sheet_test
