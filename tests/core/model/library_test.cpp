// The ledger, quota libraries and their navigation trees.

#include "model_support.h"

#include "core/view/grid_model.h"
#include "core/view/tree_view.h"

#include <memory>
#include <vector>

using namespace modeltest;

namespace {

// Each test gets a newly built library from SetUp, and QuotaAt reads it by chapter and quota
// position. Inserting or dropping chapters therefore shifts what QuotaAt returns.
class Library : public ModelTest {
protected:
    // Chapters: 土石方 (1-1 平整场地 m2, 1-23 挖土方 m3), 无定额 (no list), 砌筑 (4-1 砖基础 m3,
    // 4-2 混凝土 m3, 4-10 砌体4 m3), 空 (an empty list).
    void SetUp() override
    {
        // The base SetUp runs first so the model's classes are registered and the globals reset
        // before any chapter or quota is built.
        ModelTest::SetUp();
        AddChapter("土石方", {{"1-1", "平整场地", "m2"}, {"1-23", "挖土方", "m3"}});
        // Passing false leaves DeList unset, so this chapter has no quota list at all; that is not
        // the same as the empty list of 空 below.
        AddChapter("无定额", {}, false);
        AddChapter("砌筑", {{"4-1", "砖基础", "m3"}, {"4-2", "混凝土", "m3"}, {"4-10", "砌体4", "m3"}});
        // 空 gets a quota list with nothing in it, so tests can tell an empty chapter from one
        // without a list.
        AddChapter("空", {});
    }

    // Number, name and unit of one quota, written as UTF-8 literals and converted with gbk when
    // the quota is built.
    struct Quota {
        const char* debh;
        const char* demc;
        const char* dw;
    };
    // Every quota starts with the type 原类, so a test can see when FindDe overwrites DELB with the
    // type of the library it was asked for.
    void AddChapter(const char* name, std::initializer_list<Quota> quotas, bool withList = true)
    {
        auto* section = new TSectionOb();
        section->SectionMC = gbk(name);
        if (withList) {
            section->DeList = std::make_unique<TDEList>();
            for (const Quota& q : quotas) {
                auto* de = new TDEOb();
                de->DEBH = gbk(q.debh);
                de->DEMC = gbk(q.demc);
                de->DW = gbk(q.dw);
                de->DELB = gbk("原类");
                section->DeList->AddOb(de);
            }
        }
        lib.AddOb(section);
    }
    // The chapter must have a quota list: chapter 1 has none and chapter 3 has no quotas, so the
    // tests only pass chapters 0 and 2.
    TDEOb* QuotaAt(int chapter, int k) { return lib.GetObject(chapter)->GetDeList()->GetObject(k); }

    TSectionList lib;
};

} // namespace

TEST_F(Library, FindDeHonoursTheLibraryCode)
{
    // The prefix TJ in the number must agree with the library name; 土建2002定额库 contains 土建, so 1-23
    // of chapter 0 is found and its type becomes 土建.
    TDEOb* found = lib.FindDe("TJ1-23", gbk("土建2002定额库"));
    ASSERT_EQ(found, QuotaAt(0, 1));
    EXPECT_EQ(found->DELB, gbk("土建"));
    EXPECT_EQ(lib.FindDe("TJ1-23", gbk("建筑2002定额库")), nullptr) << "the code names another library";
    // The prefix is matched without letter case: tj finds the same quota as TJ would.
    EXPECT_EQ(lib.FindDe("tj1-1", gbk("土建2002定额库")), QuotaAt(0, 0));

    // DELB is reset here so the next lookup can show that it leaves the type alone.
    QuotaAt(0, 1)->DELB = gbk("原类");
    EXPECT_EQ(lib.FindDe("1-23", gbk("用户补充定额库")), QuotaAt(0, 1));
    EXPECT_EQ(QuotaAt(0, 1)->DELB, gbk("原类")) << "a supplementary library leaves the type";

    // The name's first type word in the order 建筑, 土建, 装饰, ... wins.
    EXPECT_EQ(lib.FindDe("4-2", gbk("土建建筑合订库"))->DELB, gbk("建筑"));
    // 安装库 has no prefix to compare against a number without one, and the found quota takes 安装 as
    // its type.
    EXPECT_EQ(lib.FindDe("4-10", gbk("安装库"))->DELB, gbk("安装"));

    // An empty number, an unknown number, a trailing blank, an empty library and a null list each
    // give nullptr.
    EXPECT_EQ(lib.FindDe("", gbk("土建")), nullptr);
    EXPECT_EQ(lib.FindDe("9-9", gbk("土建")), nullptr);
    EXPECT_EQ(lib.FindDe("1-1 ", gbk("土建")), nullptr) << "numbers compare exactly";
    TSectionList empty;
    EXPECT_EQ(empty.FindDe("1-1", gbk("土建")), nullptr);
    EXPECT_EQ(FindDe(nullptr, "1-1", gbk("土建")), nullptr);
}

// Each row gives a number, the library name its prefix stands for, and the number without that
// prefix. For example, TJ1-1 gives 土建 and 1-1, and the lower-case xs gives 修缮 and an empty number.
// An unknown prefix such as XX1-1, or a lone letter T, gives no name and the number unchanged.
TEST_F(Library, LibraryNamesAndCodes)
{
    struct Case {
        const char* number;
        const char* name;
        const char* stripped;
    };
    const Case cases[] = {
        {"TJ1-1", "土建", "1-1"}, {"jz1-1", "建筑", "1-1"}, {"YL1", "园林", "1"},   {"ZS1-1", "装饰", "1-1"},
        {"xs", "修缮", ""},       {"SZ1", "市政", "1"},     {"YB1", "用户", "1"},   {"AZ1", "安装", "1"},
        {"XX1-1", "", "XX1-1"},   {"T", "", "T"},           {"", "", ""},           {"1-1", "", "1-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSectionList::GetLibName(c.number), gbk(c.name)) << c.number;
        EXPECT_EQ(TSectionList::StripLibCode(c.number), c.stripped) << c.number;
    }
}

// A quota is listed once for each way it matches. With 4, quota 4-10 matches by number, by the
// name 砌体4 and by the initials QT4, so it appears three times. Each line is the number, name and
// unit joined by single spaces.
TEST_F(Library, SearchListsAQuotaOncePerWayItMatches)
{
    QuotaAt(2, 2)->PYM = "QT4";
    QuotaAt(2, 1)->PYM = "HNT";
    EXPECT_EQ(lib.SearchDemc("4"),
              (std::vector<std::string>{"4-1 " + gbk("砖基础") + " m3", "4-2 " + gbk("混凝土") + " m3",
                                        "4-10 " + gbk("砌体4") + " m3", "4-10 " + gbk("砌体4") + " m3",
                                        "4-10 " + gbk("砌体4") + " m3"}));
    // Initials are matched without letter case: hnt finds HNT.
    EXPECT_EQ(lib.SearchDemc("hnt"), (std::vector<std::string>{"4-2 " + gbk("混凝土") + " m3"}));
    // 土 matches only inside names, here 挖土方 and 混凝土.
    EXPECT_EQ(lib.SearchDemc(gbk("土")), (std::vector<std::string>{"1-23 " + gbk("挖土方") + " m3",
                                                                   "4-2 " + gbk("混凝土") + " m3"}));
    EXPECT_TRUE(lib.SearchDemc("").empty());
    // The upper-case M3 finds nothing even though every unit is m3.
    EXPECT_TRUE(lib.SearchDemc("M3").empty()) << "name and number compare with case";
    EXPECT_TRUE(SearchDemc(nullptr, "4").empty());
}

// Only quotas with empty initials get them, built from their names; a digit in the name is kept,
// as 砌体4 gives QT4. The XX set by hand stays.
TEST_F(Library, QuotasWithoutInitialsGetThemAndKeepTheirOwn)
{
    QuotaAt(2, 1)->PYM = "XX";
    lib.SetMissingPinyin();
    EXPECT_EQ(QuotaAt(0, 0)->PYM, "PZCD");
    EXPECT_EQ(QuotaAt(2, 0)->PYM, "ZJC");
    EXPECT_EQ(QuotaAt(2, 1)->PYM, "XX");
    EXPECT_EQ(QuotaAt(2, 2)->PYM, "QT4");
    EXPECT_EQ(lib.SearchDemc("zjc"), (std::vector<std::string>{"4-1 " + gbk("砖基础") + " m3"}));
}

TEST_F(Library, GridOfAllChaptersLeavesOneGapAfterTheFirst)
{
    // setCell marks row 9, so the test can check that rows beyond the new content are dropped.
    view::GridModel grid(4, 10, 1, 1);
    grid.setCell(1, 9, "stale");
    TSectionList two;
    two.AddOb(lib.CopyObject(lib.GetObject(1))); // no quota list: skipped
    two.AddOb(lib.CopyObject(lib.GetObject(0)));
    two.AddOb(lib.CopyObject(lib.GetObject(2)));
    // Passing -1 shows every chapter, and the chapter without a list is skipped. The rows are one
    // heading row, 1-1 and 1-23, one blank row, then the three quotas of 砌筑: 7 in all. Column 0
    // shows 1 and 4 at rows 1 and 4.
    two.DisplayGrid(grid, -1);
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.cell(0, 1), "1");
    EXPECT_EQ(grid.cell(1, 1), "1-1");
    EXPECT_EQ(grid.cell(1, 2), "1-23");
    EXPECT_EQ(grid.rowTexts(3), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(grid.cell(0, 4), "4");
    EXPECT_EQ(grid.cell(2, 4), gbk("砖基础"));
    EXPECT_EQ(grid.cell(1, 6), "4-10");
    EXPECT_EQ(grid.cell(3, 6), "m3");
    EXPECT_TRUE(QuotaAt(0, 0)->PYM.empty()) << "no pinyin in this mode";
    EXPECT_FALSE(grid.updating());
}

// A single chapter gives one heading row plus one row per quota, here 1 + 3 = 4, and fills that
// chapter's missing initials.
TEST_F(Library, GridOfOneChapterSetsPinyinAndEnabledState)
{
    view::GridModel grid(4, 10, 1, 1);
    lib.DisplayGrid(grid, 2);
    EXPECT_TRUE(grid.enabled());
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.rowTexts(3), (std::vector<std::string>{"3", "4-10", gbk("砌体4"), "m3"}));
    EXPECT_EQ(QuotaAt(2, 0)->PYM, "ZJC");
    EXPECT_EQ(QuotaAt(2, 1)->PYM, "HNT");

    // A chapter without a list, or an empty one, leaves two rows and disables the grid; a chapter
    // with quotas enables it again.
    lib.DisplayGrid(grid, 1);
    EXPECT_FALSE(grid.enabled()) << "a chapter without quota list";
    EXPECT_EQ(grid.rowCount(), 2);
    lib.DisplayGrid(grid, 0);
    EXPECT_TRUE(grid.enabled());
    lib.DisplayGrid(grid, 3);
    EXPECT_FALSE(grid.enabled()) << "an empty chapter";
    EXPECT_EQ(grid.rowCount(), 2);
    // Out-of-range indexes (4 past the end, and -2 below the -1 that means all chapters) leave two
    // blank rows and do not touch the enabled state set just before.
    grid.setEnabled(true);
    for (int bad : {4, -2}) {
        lib.DisplayGrid(grid, bad);
        EXPECT_EQ(grid.rowCount(), 2);
        EXPECT_EQ(grid.cell(1, 1), "");
        EXPECT_TRUE(grid.enabled());
    }
}

TEST_F(Library, ChapterLookupsAndCopies)
{
    EXPECT_EQ(lib.FindZJ(gbk("砌筑")), lib.GetObject(2));
    EXPECT_EQ(lib.FindZJ("x"), nullptr);
    EXPECT_EQ(lib.GetObject(4), nullptr);
    EXPECT_EQ(lib.GetObject(-1), nullptr);
    EXPECT_EQ(GetDeList(nullptr), nullptr);
    // FindbyDeBh takes the bare number: a number still carrying a library prefix finds nothing.
    EXPECT_EQ(lib.GetObject(0)->GetDeList()->FindbyDeBh("1-23"), QuotaAt(0, 1));
    EXPECT_EQ(lib.GetObject(0)->GetDeList()->FindbyDeBh("tj1-23"), nullptr);

    std::vector<std::string> names{"first"};
    // Chapter names are appended after what the list already holds; a null list is accepted and
    // changes nothing.
    lib.AddSecNameToList(&names);
    EXPECT_EQ(names, (std::vector<std::string>{"first", gbk("土石方"), gbk("无定额"), gbk("砌筑"), gbk("空")}));
    lib.AddSecNameToList(nullptr);

    // CopyObject makes new quota objects carrying the same fields, and a chapter without a list
    // copies without one.
    std::unique_ptr<TSectionOb> copy(lib.CopyObject(lib.GetObject(2)));
    EXPECT_EQ(copy->SectionMC, gbk("砌筑"));
    ASSERT_EQ(copy->GetDeList()->Count(), 3);
    EXPECT_NE(copy->GetDeList()->GetObject(0), QuotaAt(2, 0));
    EXPECT_EQ(copy->GetDeList()->GetObject(2)->DEBH, "4-10");
    std::unique_ptr<TSectionOb> bare(lib.CopyObject(lib.GetObject(1)));
    EXPECT_EQ(bare->GetDeList(), nullptr);
    std::unique_ptr<TDEOb> quota(lib.GetObject(0)->GetDeList()->CopyObject(QuotaAt(0, 0)));
    EXPECT_EQ(quota->DEMC, gbk("平整场地"));
}

TEST_F(Library, ChapterTreeHasATitledRoot)
{
    TMyCustomTreeView tree;
    tree.AddChildObject(nullptr, "old", nullptr);
    // The earlier node is gone after DisplayTV. The 5 nodes are the titled root plus one node per
    // chapter, each a child of the root with no data attached.
    lib.DisplayTV(tree, gbk("定额库"));
    ASSERT_EQ(tree.GetCount(), 5);
    TMyTreeNode* root = tree.GetNodeFromIndex(0);
    EXPECT_EQ(tree.NodeText(root), gbk("定额库"));
    EXPECT_EQ(tree.NodeText(tree.GetNodeFromIndex(3)), gbk("砌筑"));
    EXPECT_EQ(tree.NodeParent(tree.GetNodeFromIndex(3)), root);
    EXPECT_EQ(tree.NodeData(tree.GetNodeFromIndex(3)), nullptr);
}

// The tree is filled depth first: section, its sub-node, that sub-node's leaf, then the next
// section. Each node's data is the object it shows, and the leaf sits at level 2.
TEST_F(Library, NavigationTreeCarriesItsNodes)
{
    TSecList nav;
    auto* sec = new TSecNode();
    sec->Mc = "S";
    sec->SubList = std::make_unique<TSubList>();
    auto* sub = new TSubNode();
    sub->Mc = "U";
    sub->NodeList = std::make_unique<TNodeList>();
    auto* leaf = new TNodeOb();
    leaf->Mc = "N";
    sub->NodeList->AddOb(leaf);
    sec->SubList->AddOb(sub);
    nav.AddOb(sec);
    auto* lonely = new TSecNode();
    lonely->Mc = "L";
    nav.AddOb(lonely);

    TMyCustomTreeView tree;
    nav.DisplayTv(tree);
    ASSERT_EQ(tree.GetCount(), 4);
    EXPECT_EQ(tree.NodeData(tree.GetNodeFromIndex(0)), sec);
    EXPECT_EQ(tree.NodeData(tree.GetNodeFromIndex(1)), sub);
    EXPECT_EQ(tree.NodeLevel(tree.GetNodeFromIndex(2)), 2);
    EXPECT_EQ(tree.NodeData(tree.GetNodeFromIndex(2)), leaf);
    EXPECT_EQ(tree.NodeText(tree.GetNodeFromIndex(3)), "L");
    EXPECT_EQ(tree.NodeLevel(tree.GetNodeFromIndex(3)), 0) << "a node without sub-list has no children";

    // Unlike the chapter list and the ledger, this list gives nullptr only past its end; a
    // negative index throws.
    EXPECT_EQ(nav.GetObject(2), nullptr);
    EXPECT_THROW(nav.GetObject(-1), std::exception) << "a negative index is the list's index error";
    EXPECT_EQ(sec->GetSubList()->GetObject(0), sub);
    EXPECT_EQ(sub->GetNodeList()->GetObject(0), leaf);
    // A null list leaves the tree as it was, nodes included.
    DisplayTv(nullptr, tree);
    EXPECT_EQ(tree.GetCount(), 4) << "no list, no change";
}

TEST_F(Library, LedgerFindsNamesWithoutAsciiCase)
{
    TGcList ledger;
    // Passing true adds a project when none of that name exists; the name lookup folds ASCII
    // letters only.
    TGcOb* office = ledger.FindGc(gbk("Office楼"), true);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(ledger.Count(), 1);
    EXPECT_EQ(ledger.FindGc(gbk("OFFICE楼"), false), office);
    EXPECT_EQ(ledger.FindGc(gbk("office楼"), true), office);
    EXPECT_EQ(ledger.Count(), 1);
    // Two names whose second characters differ only in a trail byte's letter case are two projects.
    TGcOb* a = ledger.FindGc("\xB0\x61", true);
    TGcOb* b = ledger.FindGc("\xB0\x41", true);
    EXPECT_NE(a, b);
    // With false, a missing name adds nothing and gives nullptr.
    EXPECT_EQ(ledger.FindGc("x", false), nullptr);
    // The entries sit in the order they were added: Office楼, then a, then b.
    EXPECT_EQ(ledger.GetObject(2), b);
    EXPECT_EQ(ledger.GetObject(3), nullptr);
    EXPECT_EQ(ledger.GetObject(-1), nullptr);
}

TEST_F(Library, ObjectsThatAreNoChaptersOrQuotasAreLeftOutSoPlacesMatchTheTree)
{
    // Both insertions put an object of the wrong class into a list, one among the chapters and one
    // among chapter 0's quotas.
    lib.InsertOb(1, new TDEOb());             // a quota among the chapters
    lib.GetObject(0)->DeList->InsertOb(0, new TSectionOb()); // a chapter among the quotas
    ASSERT_EQ(lib.Count(), 5);

    // DropForeignItems returns how many objects it removed from the chapter list and all quota
    // lists together. A second call finds none.
    EXPECT_EQ(lib.DropForeignItems(), 2);
    ASSERT_EQ(lib.Count(), 4);
    EXPECT_EQ(lib.GetObject(1)->SectionMC, gbk("无定额"));
    EXPECT_EQ(lib.GetObject(0)->DeList->Count(), 2);
    EXPECT_EQ(QuotaAt(0, 0)->DEBH, "1-1");
    EXPECT_EQ(lib.DropForeignItems(), 0);
}
