// Names, locations and units typed into an item's first row, in both calculation modes.
#include "typing_support.h"

#include "core/billdb/qd_db_class.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/text/ini_file.h"
#include "support/file_bytes.h"
#include "support/shared_fixtures.h"
#include "support/store_tokens.h"

#include <algorithm>

#include <filesystem>
#include <vector>

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

// The bill database file from the shared fixtures, copied into the test folder by the bill code
// test.
std::filesystem::path BillFixture()
{
    return testing_support::SharedFixture("QdData.Dat");
}

// Every test starts on one shown part of two items: 甲 with 1＋2 = 3 on row 2 and 乙 with 4 on row 4.
class NameCells : public TypingFixture {
protected:
    void SetUp() override
    {
        TypingFixture::SetUp();
        TPartOb* part = AddPart("土方");
        AddItem(part, "甲", gbk("1＋2"), 3);
        AddItem(part, "乙", "4", 4);
        ShowPart(1);
    }
    void TearDown() override
    {
        // CurDek is a global set by MakeQuotaLibrary; it is deleted and cleared here, before the
        // base teardown, so no later test sees this library.
        delete CurDek;
        CurDek = nullptr;
        TypingFixture::TearDown();
    }
    // One section holding quota 1-1 with its name and unit, installed as the current library;
    // CurDekName also names the library file that the damaged-file test writes.
    void MakeQuotaLibrary()
    {
        CurDek = new TSectionList;
        auto* section = new TSectionOb;
        section->DeList = std::make_unique<TDEList>();
        auto* de = new TDEOb;
        de->DEBH = "1-1";
        de->DEMC = gbk("人工挖土方");
        de->DW = gbk("立方米");
        section->DeList->AddOb(de);
        CurDek->AddOb(section);
        CurDekName = gbk("土建2002定额库");
    }
    TGGOb* Item(int i) { return Items()->GetObject(i); }
    // The first item's expression emptied as a user does, the editor left on it.
    void EmptyFirst()
    {
        ClickExpression(2);
        // Each pass puts the caret at the end of the text and deletes one character; the guard of
        // 20 ends the loop if the text never empties.
        for (int guard = 0; guard < 20 && !c->Cells().Editors().JssEdt.text().empty(); ++guard) {
            c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
            Backspace();
        }
    }
    // Types a name into the name editor of a row and presses Enter there.
    void NameAndEnter(int row, const char* utf8)
    {
        grid.setCurrentCell(calccol::Name, row);
        // The editor is placed, filled and marked modified before Enter, as a user's typing would
        // leave it, so the key handler has a changed name to store.
        c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, row);
        c->Cells().ShowText(sheet::EditorId::Gg, gbk(utf8));
        c->Cells().MarkModified(sheet::EditorId::Gg);
        c->Names().GgEdtKeyDown(vk::Return, 0);
    }
};

TEST_F(NameCells, ItemListModeStoresTheNameWithoutBlanks)
{
    // Leading and trailing blanks are trimmed from both the stored and the shown name.
    NameAndEnter(2, "  新名称  ");
    EXPECT_EQ(Item(0)->Mc, gbk("新名称"));
    EXPECT_EQ(grid.cell(calccol::Name, 2), gbk("新名称"));
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible) << "Enter goes on to the expression";
}

// The cells of an item's first row are said to the sheet's document like every change, and show before the
// command ends, for the editor placed next reads them.
struct CellsSeen : sheet::SheetObserver {
    // Each item cell in a change is recorded with its item, column and row, in the order the
    // document reports them.
    void SheetChanged(const sheet::SheetChange& change) override
    {
        for (const sheet::SheetChange::ItemCell& cell : change.itemCells)
            cells.push_back({cell.item, cell.col, cell.row});
    }
    struct Cell {
        TGGOb* item;
        int col, row;
        bool operator==(const Cell&) const = default;
    };
    std::vector<Cell> cells;
};

TEST_F(NameCells, ANameOrLocationStoredIsToldToTheDocumentAndShowsBeforeTheCommandEnds)
{
    CellsSeen seen;
    c->Document().AddObserver(seen);
    {
        // Both edits run inside one transaction, and the grid cells are checked before it ends.
        const sheet::SheetDocument::Transaction command(c->Document());
        NameAndEnter(2, "新名称");
        EXPECT_EQ(grid.cell(calccol::Name, 2), gbk("新名称"));
        grid.setCurrentCell(calccol::Location, 4);
        c->Cells().PlaceEditor(EditorId::BuWei, calccol::Location, 4);
        c->Cells().ShowText(EditorId::BuWei, "A");
        c->Cells().MarkModified(EditorId::BuWei);
        c->Names().BuWeiEdtExit();
        EXPECT_EQ(grid.cell(calccol::Location, 4), "A");
    }
    // Storing the name also reports the unit cell of row 2, after the name and before the location
    // of the second item on row 4.
    EXPECT_EQ(seen.cells, (std::vector<CellsSeen::Cell>{{Item(0), calccol::Name, 2}, {Item(0), calccol::Unit, 2},
                                                          {Item(1), calccol::Location, 4}}));
    c->Document().RemoveObserver(seen);
}

TEST_F(NameCells, QuotaDirectModeAppliesTheQuotaOfATypedCode)
{
    // With IsZtde set, a name that is a code in the library becomes code|name, and the quota's
    // unit fills the item's unit and its cell; the category equals the leading characters of the
    // library name.
    IsZtde = true;
    MakeQuotaLibrary();
    NameAndEnter(2, "1-1");
    EXPECT_EQ(Item(0)->Mc, gbk("1-1|人工挖土方"));
    EXPECT_EQ(Item(0)->DW, gbk("立方米"));
    EXPECT_EQ(Item(0)->DeLb, gbk("土建"));
    EXPECT_EQ(grid.cell(calccol::Unit, 2), gbk("立方米"));

    NameAndEnter(2, "1-1|挖沟槽");
    EXPECT_EQ(Item(0)->Mc, gbk("1-1|挖沟槽")) << "the user's name after the same code stays";
    EXPECT_EQ(Item(0)->DW, gbk("立方米"));

    // A bare code of another quota over a library item applies that quota.
    auto* de = new TDEOb;
    de->DEBH = "1-2";
    de->DEMC = gbk("回填土");
    de->DW = gbk("立方米");
    CurDek->GetObject(0)->GetDeList()->AddOb(de);
    // The second quota joins the same section, so the bare code 1-2 typed over 甲, which carries
    // 1-1, applies the new quota.
    NameAndEnter(2, "1-2");
    EXPECT_EQ(Item(0)->Mc, gbk("1-2|回填土"));

    NameAndEnter(2, "9-9|自编");
    EXPECT_EQ(Item(0)->Mc, gbk("9-9|自编")) << "a code found nowhere stays as typed";
}

TEST_F(NameCells, QuotaDirectModeWithoutALibraryKeepsTheName)
{
    IsZtde = true;
    // With no library loaded the name stays and one message says so.
    NameAndEnter(2, "1-1");
    EXPECT_EQ(Item(0)->Mc, gbk("甲"));
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages[0].text, gbk("当前定额库不存在！"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚软件"));
}

TEST_F(NameCells, ADamagedLibraryFileCountsAsNotFoundAndIsToldOnce)
{
    IsZtde = true;
    MakeQuotaLibrary();
    // The file lies under AppPath in the library folder, named after CurDekName with .Dek, and
    // holds a token stream that the reader cannot finish.
    std::filesystem::create_directories(std::filesystem::u8path(AppPath + "定额库"));
    const std::string file = AppPath + "定额库/" + "土建2002定额库.Dek";
    testing_support::WriteBytes(file, testing_support::Tokens()
                                          .Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead")
                                          .Slot("ychild").Int32(1).Slot("TSectionOb").Fields({{"Mc", 1}})
                                          .Int32(-1).Slot("EndHead").Bytes());
    // TJ9-9 is not in the library held in memory, so the file is read; its failure is reported as
    // a message, not thrown, and the typed text is kept.
    EXPECT_NO_THROW(NameAndEnter(2, "TJ9-9|自编"));
    EXPECT_EQ(Item(0)->Mc, gbk("TJ9-9|自编")) << "not found: the typed text stands";
    ASSERT_EQ(prompts.messages.size(), 1u);
    // rfind at position 0 checks that the message begins with the prefix followed by the file
    // path.
    EXPECT_EQ(prompts.messages[0].text.rfind(gbk("定额库文件读取失败：\r\n") + cp936::fromUtf8Lossy(file), 0), 0u);
    EXPECT_NE(prompts.messages[0].text.find(gbk("文件中的数据已损坏，读到中途出错。")), std::string::npos);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible) << "the edit goes on to the expression";
}

TEST_F(NameCells, ABillCodeGivesTheBillItem)
{
    const auto fixture = BillFixture();
    ASSERT_SHARED_FIXTURE(fixture);
    std::filesystem::create_directories(folder / "清单库");
    // The bill file is copied into the folder's bill subfolder before TQdDbClass is made, and
    // Connected must then hold.
    std::filesystem::copy_file(fixture, folder / "清单库" / "QdData.Dat");
    TQdDbClass bills;
    ASSERT_TRUE(bills.Connected());
    c->Context().BillDb = &bills;
    IsZtde = true;
    MakeQuotaLibrary();
    // A nine-digit bill code gives code|name and the bill's unit, and leaves the quota category
    // empty.
    NameAndEnter(2, "010101001");
    EXPECT_EQ(Item(0)->Mc, gbk("010101001|平整场地"));
    EXPECT_EQ(Item(0)->DW, "m2");
    EXPECT_EQ(Item(0)->DeLb, "");
    // BillDb is cleared because bills is local and is destroyed when the test ends.
    c->Context().BillDb = nullptr;
}

TEST_F(NameCells, ANameBelowTheLastItemAppendsAnItemAndOpensItsExpression)
{
    // Row 6 is the row after 乙, the last item, so a name there appends a third item whose
    // expression row is 6.
    c->Cells().RetagName(6);
    c->Cells().ShowText(sheet::EditorId::Gg, gbk("丙"));
    grid.setCurrentCell(calccol::Name, 6);
    grid.events().OnClickCell(calccol::Name, 6);
    ASSERT_EQ(Items()->Count(), 3);
    EXPECT_EQ(Item(2)->Mc, gbk("丙"));
    EXPECT_EQ(Item(2)->BeRow, 6);
    EXPECT_EQ(c->Edited().Item(), Item(2));
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Edited().Row(), 6);
    Type("5");
    EXPECT_DOUBLE_EQ(Item(2)->JG, 5);
}

TEST_F(NameCells, ANameOnALaterLineSplitsThatItemNotTheOneClickedNext)
{
    EmptyFirst();
    // After emptying, 1+2+ and 46 threes make 50 typed characters, which take two expression lines
    // (rows 2 and 4) and push 乙 to row 6.
    Type("1+2+" + std::string(46, '3'));
    ASSERT_EQ(Item(0)->RowCout, 2);
    const std::string whole = Item(0)->Jss;
    // A name typed on the second expression line; the user then clicks the other item.
    c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, 4);
    c->Cells().ShowText(sheet::EditorId::Gg, gbk("拆分"));
    // The name is only hidden on row 4; the click on row 6 must still apply it to the item that
    // owned row 4.
    c->Cells().HideEditor(sheet::EditorId::Gg, false);
    grid.setCurrentCell(calccol::Name, 6);
    grid.events().OnClickCell(calccol::Name, 6);
    ASSERT_EQ(Items()->Count(), 3);
    EXPECT_EQ(Item(0)->Mc, gbk("甲"));
    EXPECT_EQ(Item(1)->Mc, gbk("拆分"));
    EXPECT_EQ(Item(2)->Mc, gbk("乙"));
    // The split cuts 甲's expression in two, 甲 keeping the first line and 拆分 the second, so joined
    // they equal the whole.
    EXPECT_EQ(Item(0)->Jss + Item(1)->Jss, whole);
    EXPECT_EQ(Item(2)->Jss, "4") << "the clicked item is untouched";
}

TEST_F(NameCells, ALocationOnALaterLineSplitsOffAnUnnamedItemAndOnANoteRowIsDropped)
{
    EmptyFirst();
    Type(std::string(50, '1'));
    // Fifty ones take two lines, rows 2 and 4; row 3 is the second line's note row, where a
    // location is dropped and the editor emptied.
    c->Cells().PlaceEditor(EditorId::BuWei, calccol::Location, 3);
    c->Cells().ShowText(sheet::EditorId::BuWei, gbk("一层"));
    c->Names().BuWeiEdtExit();
    EXPECT_EQ(Items()->Count(), 2);
    EXPECT_EQ(c->Cells().Editors().BuWeiEdt.text(), "");

    // On row 4, the second expression line, the location splits off an unnamed item holding the
    // last two ones.
    c->Cells().PlaceEditor(EditorId::BuWei, calccol::Location, 4);
    c->Cells().ShowText(sheet::EditorId::BuWei, gbk("一层"));
    c->Names().BuWeiEdtExit();
    ASSERT_EQ(Items()->Count(), 3);
    EXPECT_EQ(Item(1)->Mc, "");
    EXPECT_EQ(Item(1)->Part, gbk("一层"));
    EXPECT_EQ(Item(0)->Jss, std::string(48, '1'));
    EXPECT_EQ(Item(1)->Jss, "11");
}

TEST_F(NameCells, ALocationOnARowWithoutAnItemMakesAnUnnamedItemThere)
{
    // The row below the last item, and the first row of an empty part: the new item is where it was typed.
    AddPart("空");
    // Each case gives the part node, the row clicked and the item count before: the two items end
    // on row 4, so row 6 is free, and the empty part starts at row 2.
    const struct {
        int node, row;
        std::size_t before;
    } cases[] = {{1, 6, 2}, {2, 2, 0}};
    for (const auto& t : cases) {
        ShowPart(t.node);
        grid.setCurrentCell(calccol::Location, t.row);
        grid.events().OnClickCell(calccol::Location, t.row);
        c->Cells().ShowText(sheet::EditorId::BuWei, gbk("B区"));
        c->Names().BuWeiEdtKeyDown(vk::Return, 0);
        TGGList* list = Items(t.node - 1);
        ASSERT_EQ(list->Count(), t.before + 1) << "part " << t.node;
        // The new item is the last in the list, at index before.
        TGGOb* added = list->GetObject(static_cast<int>(t.before));
        EXPECT_EQ(added->Part, gbk("B区"));
        EXPECT_EQ(added->Mc, "");
        EXPECT_EQ(added->BeRow, t.row);
        EXPECT_EQ(grid.cell(calccol::Location, t.row), gbk("B区"));
        EXPECT_TRUE(c->Cells().Editors().GgEdt.visible) << "Enter goes on to the name cell";
    }
    // On a note row without an item the text is dropped.
    ShowPart(2);
    // After the loop the second part has one item, on row 2; row 5 is a note row with no item, and
    // Escape after typing leaves the count at 1.
    grid.setCurrentCell(calccol::Location, 5);
    grid.events().OnClickCell(calccol::Location, 5);
    c->Cells().ShowText(sheet::EditorId::BuWei, gbk("丢"));
    c->Names().BuWeiEdtKeyDown(vk::Escape, 0);
    EXPECT_EQ(Items(1)->Count(), 1);
}

TEST_F(NameCells, UpAndDownMoveTheNameEditorWithoutStoring)
{
    grid.setCurrentCell(calccol::Name, 4);
    c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, 4);
    c->Cells().ShowText(sheet::EditorId::Gg, gbk("改"));
    // Up leaves row 4 without storing the text: the editor moves to row 2 and shows the stored 甲,
    // and 乙 keeps its name.
    c->Names().GgEdtKeyDown(vk::Up, 0);
    EXPECT_EQ(c->Edited().Row(), 2);
    EXPECT_EQ(c->Cells().Editors().GgEdt.text(), gbk("甲"));
    EXPECT_EQ(Item(1)->Mc, gbk("乙"));
}

TEST_F(NameCells, ANewUnitJoinsTheComboAndTheStoredListOnce)
{
    // The same unit is set twice to check that it joins the combo and the stored list only once.
    for (int round = 0; round < 2; ++round) {
        grid.setCurrentCell(calccol::Unit, 2);
        ASSERT_TRUE(grid.validateAndSet(calccol::Unit, 2, gbk("樘")));
    }
    EXPECT_EQ(Item(0)->DW, gbk("樘"));
    EXPECT_EQ(std::count(grid.comboItems().begin(), grid.comboItems().end(), gbk("樘")), 1);
    TIniFile ini(AppPath + "系统设置.ini");
    const std::string stored = ini.ReadString(gbk("常用单位"), gbk("单位"), "");
    // The stored list ends with the new unit and a trailing comma.
    EXPECT_EQ(stored, gbk("米,平方米,立方米,千克,吨,升,克,套,台,个,件,樘,"));

    // 米 is already in the stored list, so the stored value does not change.
    grid.validateAndSet(calccol::Unit, 4, gbk("米"));
    EXPECT_EQ(ini.ReadString(gbk("常用单位"), gbk("单位"), ""), stored) << "a unit inside a stored one is not added";
}

} // namespace
} // namespace sheet_test

namespace sheet_test {
namespace {

class NewItems : public TypingFixture {};

// Each item takes a note row and one expression line, so item i lands on row 2 + 2i (rows 2, 4 and
// 6), with results 1, 2 and 3.
TEST_F(NewItems, ItemsTypedOneAfterAnotherIntoAnEmptyPartFollowEachOther)
{
    AddPart("土方");
    ShowPart(1);
    for (int i = 0; i < 3; ++i) {
        const int row = 2 + 2 * i;
        grid.setCurrentCell(calccol::Name, row);
        c->Cells().PlaceEditor(EditorId::Gg, calccol::Name, row);
        c->Cells().ShowText(sheet::EditorId::Gg, gbk(i == 0 ? "甲" : i == 1 ? "乙" : "丙"));
        c->Cells().MarkModified(sheet::EditorId::Gg);
        // Enter in the name editor opens the expression, and Enter in the expression moves on to
        // the next row for the next name.
        c->Names().GgEdtKeyDown(vk::Return, 0);
        Type(std::to_string(i + 1));
        c->Expression().JssKey(vk::Return, 0, "");
    }
    TGGList* list = Items();
    ASSERT_EQ(list->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->GetObject(i)->BeRow, 2 + 2 * i);
        EXPECT_DOUBLE_EQ(list->GetObject(i)->JG, i + 1);
        EXPECT_EQ(grid.cell(calccol::Number, 2 + 2 * i), std::to_string(i + 1));
    }
    EXPECT_EQ(grid.cell(calccol::Name, 2), gbk("甲"));
}

} // namespace
} // namespace sheet_test
