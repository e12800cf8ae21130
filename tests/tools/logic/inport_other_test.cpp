// Import from a project file: the tree mirrors the file, ticked nodes become deep copies in the open
// project (whole parts, partly ticked parts, or items inserted after the current item), and a file that
// cannot be read whole is refused.
#include "tools/logic/inport_other.h"

#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/check_tree.h"
#include "core/view/tree_view.h"
#include "support/fake_prompts.h"
#include "support/store_tokens.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using cp936::gbk;
using inport::TInportOther;

namespace {

// A non-empty location makes the item a summary head with a blank expression; otherwise its
// expression is "1". Both get result 1, and the location passes through gbk.
TGGOb* AddItem(TPartOb* part, const std::string& name, const char* location = "")
{
    if (!part->GGList)
        part->GGList = std::make_unique<TGGList>();
    auto* item = new TGGOb;
    item->Mc = name;
    item->Part = gbk(location);
    item->Jss = *location ? "" : "1";
    item->JG = 1;
    part->GGList->AddOb(item);
    return item;
}

TPartOb* AddPart(TAppList& project, const char* name)
{
    auto* part = new TPartOb;
    part->Mc = gbk(name);
    project.AddOb(part);
    return part;
}

// Names are gathered in list order; a null part or a part without an item list yields an empty
// vector.
std::vector<std::string> Names(const TPartOb* part)
{
    std::vector<std::string> names;
    if (part && part->GGList)
        for (int i = 0; i < part->GGList->Count(); ++i)
            names.push_back(part->GGList->GetObject(i)->Mc);
    return names;
}

// Members are built in declaration order, so tree exists before the check tree and the dialog that
// are built on it, and prompts exists before the dialog.
class InportOther : public ::testing::Test {
protected:
    testing_support::TempFolder folder;
    testing_support::FakePrompts prompts;
    TAppList target;
    TMyCustomTreeView tree;
    TCheckTree check{tree};
    TInportOther dialog{tree, prompts};

    // Each test starts with the source project saved to File() and a target holding one part "现有"
    // with x1, x2 and x3; the tests then load that file into the dialog.
    void SetUp() override
    {
        RegisterModelClasses();
        // The file read: a reference part of 20 items with a totals list, a part with a summary head and
        // its details between two ordinary items, and an empty part.
        TAppList source;
        TPartOb* refs = AddPart(source, "基础");
        // The reference flag is set so the copy tests can check that an imported part comes
        // without it.
        refs->IsRefer = true;
        for (int i = 1; i <= 20; ++i)
            AddItem(refs, "1-" + std::to_string(i) + "|item");
        // One totals entry is added so the copy tests can check that the totals list travels with
        // a whole part.
        refs->HZList = std::make_unique<THZList>();
        refs->HZList->AddOb(new THZOb);
        TPartOb* body = AddPart(source, "主体");
        AddItem(body, "1-1|A");
        // In the loaded tree d1 and d2 hang below H, so the body part shows three nodes: 1-1|A, H
        // and 2-1|B.
        AddItem(body, "H", "汇总");
        AddItem(body, "d1");
        AddItem(body, "d2");
        AddItem(body, "2-1|B");
        AddPart(source, "空");
        ASSERT_TRUE(source.SaveToFile(File(), 0, false));

        TPartOb* own = AddPart(target, "现有");
        for (const char* name : {"x1", "x2", "x3"})
            AddItem(own, name);
    }
    std::string File() const { return folder.path + "/其它.qx"; }
    TPartOb* Own() const { return target.GetObject(0); }
    // Children of the root: index 0 is the reference part, 1 the body part and 2 the empty part.
    TMyTreeNode* PartNode(int index) { return tree.GetNodeFromIndex(0)->GetItem(index); }
    void Tick(TMyTreeNode* node) { check.SetChecked(node, true); }
};

} // namespace

TEST_F(InportOther, TreeMirrorsTheFileWithOnlyTheRootTicked)
{
    ASSERT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
    EXPECT_EQ(dialog.PanelText(), gbk("工程文件：其它.qx"));
    TMyTreeNode* root = tree.GetNodeFromIndex(0);
    EXPECT_EQ(root->Text(), gbk("其它.qx"));
    EXPECT_EQ(check.GetCheckState(root), csChecked);
    ASSERT_EQ(root->GetCount(), 3);
    EXPECT_EQ(PartNode(0)->GetCount(), 20);
    // The details hang below their head.
    const TMyTreeNode* body = PartNode(1);
    ASSERT_EQ(body->GetCount(), 3);
    EXPECT_EQ(body->GetItem(1)->Text(), "H");
    EXPECT_EQ(body->GetItem(1)->GetCount(), 2);
    // GetNext walks every node from the reference part onward in tree order, details included, and
    // none may be ticked.
    for (const TMyTreeNode* n = PartNode(0); n; n = n->GetNext())
        EXPECT_EQ(check.GetCheckState(n), csUnchecked) << n->Text();
}

// Without a loaded file DoInport returns false; with a file loaded but nothing ticked it returns
// true and adds nothing, whether parts are imported or items go into one part.
TEST_F(InportOther, NothingToCopyFromOrNothingTicked)
{
    dialog.Target = &target;
    EXPECT_FALSE(dialog.DoInport()) << "no file read";

    ASSERT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
    EXPECT_TRUE(dialog.DoInport()) << "nothing ticked";
    EXPECT_EQ(target.Count(), 1);
    dialog.InportToAPart = true;
    dialog.TargetPart = Own();
    EXPECT_TRUE(dialog.DoInport());
    EXPECT_EQ(Names(Own()).size(), 3u);

    TAppList empty;
    const std::string emptyFile = folder.path + "/empty.qx";
    ASSERT_TRUE(empty.SaveToFile(emptyFile, 0, false));
    ASSERT_EQ(dialog.LoadProjectFile(emptyFile), inport::LoadOutcome::Loaded);
    // A saved project with no parts loads as a tree holding only the root, and DoInport refuses
    // it.
    EXPECT_FALSE(dialog.DoInport()) << "a tree of the root alone";
}

TEST_F(InportOther, FullyTickedPartsArriveWholeAndNeverAsTheReferencePart)
{
    struct Case {
        bool keepEmpty;
        std::vector<std::string> parts;
    } cases[] = {{false, {"现有", "基础"}}, {true, {"现有", "基础", "空"}}};
    for (const Case& c : cases) {
        // Each round deletes the parts added by the previous one and reloads the file, so both
        // rounds start from "现有" alone.
        while (target.Count() > 1)
            target.DeleteAt(target.Count() - 1);
        ASSERT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
        dialog.Target = &target;
        dialog.KeepEmptyPart = c.keepEmpty;
        Tick(PartNode(0));
        Tick(PartNode(2));
        ASSERT_TRUE(dialog.DoInport());
        std::vector<std::string> parts;
        for (int i = 0; i < target.Count(); ++i)
            parts.push_back(cp936::toUtf8Lossy(target.GetObject(i)->Mc));
        EXPECT_EQ(parts, c.parts) << "keep empty " << c.keepEmpty;
        const TPartOb* copy = target.GetObject(1);
        // The copy must match the read part by names while holding different item objects, and it
        // must have IsRefer cleared.
        const TPartOb* read = dialog.ReadProject()->GetObject(0);
        EXPECT_FALSE(copy->IsRefer);
        ASSERT_EQ(Names(copy).size(), 20u);
        EXPECT_EQ(Names(copy), Names(read));
        EXPECT_NE(copy->GGList->GetObject(0), read->GGList->GetObject(0)) << "copies, not the read objects";
        ASSERT_TRUE(copy->HZList);
        EXPECT_EQ(copy->HZList->Count(), 1);
    }
}

TEST_F(InportOther, PartlyTickedPartTakesTheGrayedHeadWithItsTickedDetail)
{
    ASSERT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
    dialog.Target = &target;
    // Ticking d2, the second detail under H, leaves both H and the body part grayed; after 2-1|B
    // is ticked too, H arrives with d2 and B because it is grayed, and the unticked d1 stays
    // behind.
    TMyTreeNode* head = PartNode(1)->GetItem(1);
    Tick(head->GetItem(1));
    ASSERT_EQ(check.GetCheckState(head), csGrayed);
    ASSERT_EQ(check.GetCheckState(PartNode(1)), csGrayed);
    Tick(PartNode(1)->GetItem(2));
    ASSERT_TRUE(dialog.DoInport());
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(Names(target.GetObject(1)), (std::vector<std::string>{"H", "d2", "2-1|B"}));
}

TEST_F(InportOther, ItemsIntoOnePartFollowTheCurrentItemOrGoLast)
{
    struct Case {
        const char* what;
        int current; // index of the current item in "现有", -1 none
        bool noPart;
        std::vector<std::string> items;
    } cases[] = {
        // The grayed head comes with its ticked detail.
        {"after the first item", 0, false, {"x1", "1-1|A", "H", "d1", "x2", "x3"}},
        {"after the last item", 2, false, {"x1", "x2", "x3", "1-1|A", "H", "d1"}},
        {"no current item", -1, false, {"x1", "x2", "x3", "1-1|A", "H", "d1"}},
        {"no part: a new one", -1, true, {"1-1|A", "H", "d1"}},
    };
    for (const Case& c : cases) {
        while (target.Count() > 0)
            target.DeleteAt(0);
        TPartOb* own = AddPart(target, "现有");
        for (const char* name : {"x1", "x2", "x3"})
            AddItem(own, name);
        ASSERT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
        dialog.Target = &target;
        dialog.InportToAPart = true;
        dialog.TargetPart = c.noPart ? nullptr : own;
        dialog.CurrentItem = c.current >= 0 ? own->GGList->GetObject(c.current) : nullptr;
        // Ticking 1-1|A and d1, the first detail under H, grays H, so A, H and d1 arrive together:
        // after the current item, at the end when there is none, or in a new part when no target
        // part is set.
        Tick(PartNode(1)->GetItem(0));
        Tick(PartNode(1)->GetItem(1)->GetItem(0));
        ASSERT_TRUE(dialog.DoInport()) << c.what;
        const TPartOb* into = target.GetObject(c.noPart ? 1 : 0);
        EXPECT_EQ(Names(into), c.items) << c.what;
        if (c.noPart) {
            EXPECT_EQ(into->Mc, gbk("新建导入分部"));
        }
    }
}

TEST_F(InportOther, FileThatCannotBeReadWholeIsRefusedAndTold)
{
    using testing_support::Tokens;
    // The token stream starts a project whose child list declares the given count, followed by one
    // TPartOb with an Mc field; each case then ends the data too early or gives a name length
    // beyond it.
    auto project = [](int declared) {
        Tokens t;
        t.Header(0).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild").Int32(declared);
        return t.Slot("TPartOb").Fields({{"Mc", 1}});
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a list shorter than declared", project(3).String("a").Slot("EndHead").Bytes()},
        {"a name longer than the data", project(1).Int32(1000).Raw("ab").Bytes()},
        {"bytes that are no project", "PK\x03\x04 not a project"},
    };
    for (const auto& c : cases) {
        const std::string damaged = folder.path + "/damaged.qx";
        std::ofstream(damaged, std::ios::binary) << c.bytes;
        prompts.messages.clear();
        prompts.fileAnswers.push_back(damaged);
        // The fake prompts answer the open dialog with the damaged path; a refused file gives
        // exactly one error message, leaves the tree empty, and makes DoInport return false.
        dialog.btnOpenClick();
        ASSERT_EQ(prompts.fileDialogs.size(), 1u);
        EXPECT_EQ(prompts.fileDialogs[0].spec.filter, gbk("计算式工程文件|*.qx"));
        EXPECT_EQ(prompts.fileDialogs[0].spec.defaultExt, "qx");
        prompts.fileDialogs.clear();
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages[0].text, gbk("文件已经被损坏！"));
        EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
        EXPECT_EQ(tree.GetCount(), 0) << c.what;
        dialog.Target = &target;
        EXPECT_FALSE(dialog.DoInport()) << c.what;
    }
}

TEST_F(InportOther, ReadingLeavesTheFileAsItWas)
{
    namespace fs = std::filesystem;
    const auto before = fs::last_write_time(File());
    const auto size = fs::file_size(File());
    // The file is made read-only before loading, and its write time and size are compared
    // afterwards, so the load must work by reading alone and leave the file untouched.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(dialog.LoadProjectFile(File()), inport::LoadOutcome::Loaded);
    EXPECT_EQ(fs::last_write_time(File()), before);
    EXPECT_EQ(fs::file_size(File()), size);
}
