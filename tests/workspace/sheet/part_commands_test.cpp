// Part commands: add, insert, delete, rename, copy, paste, move and the reference part.
#include "project_sheet.h"

#include "core/ports/prompts.h"
#include "core/view/tree_node.h"

namespace sheet_test {
namespace {

using ports::MsgResult;

// Parts are checked two ways, through the project's list and through the tree's nodes after the
// project node at index 0, and both must keep the same order.
class PartCommandsTest : public SheetItems {
protected:
    // Parts 甲 (two items), 乙 and 丙, the tree shown with 乙 selected.
    void ThreeParts(int selected = 2)
    {
        TPartOb* a = AddPart("甲");
        AddItem(a, "A1", "1", "", 1, gsEvaluated);
        AddItem(a, "A2", "2", "", 2, gsEvaluated);
        AddPart("乙");
        AddPart("丙");
        // ShowPart takes a node index, which is the part index plus 1, so the default 2 selects 乙.
        ShowPart(selected);
    }
    std::vector<std::string> PartNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < project.Count(); ++i)
            names.push_back(project.GetObject(i)->Mc);
        return names;
    }
    std::vector<std::string> NodeNames() const
    {
        std::vector<std::string> names;
        for (int i = 1; i < tree.GetCount(); ++i)
            names.push_back(tree.NodeText(const_cast<TMyCustomTreeView&>(tree).GetNodeFromIndex(i)));
        return names;
    }
    // Converts UTF-8 literals to the GBK names that parts store.
    static std::vector<std::string> G(std::initializer_list<const char*> names)
    {
        std::vector<std::string> out;
        for (const char* n : names)
            out.push_back(gbk(n));
        return out;
    }
};

TEST_F(PartCommandsTest, AddAndInsertPutTheNewPartInListAndTreeAndSelectIt)
{
    ThreeParts();
    // Two answers are queued: add takes the first and appends 丁 at the end, and insert takes the
    // second and puts 戊 before the selected 乙, at index 1.
    prompts.inputAnswers = {gbk("丁"), gbk("戊")};
    c->PartCmds().pmiAddPartClick();
    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, gbk("新建分部"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("输入分部名称："));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("未命名分部"));
    EXPECT_EQ(PartNames(), G({"甲", "乙", "丙", "丁"}));
    EXPECT_EQ(c->State().CurPart, project.GetObject(3));
    EXPECT_NE(project.GetObject(3)->GGList, nullptr);
    SelectNode(2);
    c->PartCmds().pmiInsPartClick();
    EXPECT_EQ(PartNames(), G({"甲", "戊", "乙", "丙", "丁"}));
    EXPECT_EQ(NodeNames(), PartNames());
    EXPECT_EQ(c->State().CurPart, project.GetObject(1));
    // Image index 1 is an ordinary part's, against 3 for the reference part.
    EXPECT_EQ(tree.GetSelected()->ImageIndex(), 1);
    c->PartCmds().pmiAddPartClick(); // cancelled
    EXPECT_EQ(project.Count(), 5);
}

TEST_F(PartCommandsTest, DeleteAsksThenSelectsThePreviousPartOrLeavesNoneForTheFirst)
{
    struct Case {
        const char* what;
        int node;
        std::vector<std::string> left;
        int current; // index of the current part afterwards, -1 none
    };
    const std::vector<Case> cases = {
        {"the second", 2, G({"甲", "丙"}), 0},
        {"the last", 3, G({"甲", "乙"}), 1},
        {"the first", 1, G({"乙", "丙"}), -1},
    };
    // Each case starts from a fresh project with no messages; the one message is the confirmation,
    // and with no answer queued the deletion goes ahead.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FreeProject();
        prompts.messages.clear();
        ThreeParts(k.node);
        const std::string name = project.GetObject(k.node - 1)->Mc;
        c->PartCmds().pmiDelPartClick();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, gbk("此操作将永久删除名为：“") + name + gbk("”的分部，请确认是否删除？"));
        EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Warning);
        EXPECT_EQ(PartNames(), k.left);
        EXPECT_EQ(NodeNames(), k.left);
        // Deleting the first part leaves nothing current: no part, no selection, no edited item
        // and no grid row holding an object.
        if (k.current < 0) {
            EXPECT_EQ(c->State().CurPart, nullptr);
            EXPECT_EQ(tree.GetSelected(), nullptr);
            EXPECT_EQ(c->Edited().Item(), nullptr);
            EXPECT_EQ(TreeSelOb, nullptr);
            for (int r = 1; r < grid.rowCount(); ++r)
                EXPECT_EQ(grid.rowObject(r), nullptr) << r;
        } else {
            EXPECT_EQ(c->State().CurPart, project.GetObject(k.current));
        }
    }
}

TEST_F(PartCommandsTest, DeletingTheOnlyPartOrTheReferencePartLeavesNeitherBehind)
{
    // The only part is also the reference part, so deleting it must clear RefPart too; the tree
    // keeps only its project node.
    TPartOb* only = AddPart("唯一");
    AddItem(only, "A", "1", "", 1, gsEvaluated);
    only->IsRefer = true;
    ShowPart(1);
    ASSERT_EQ(c->State().RefPart, only);
    c->PartCmds().pmiDelPartClick();
    EXPECT_EQ(project.Count(), 0);
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_EQ(c->State().CurPart, nullptr);
    EXPECT_EQ(c->State().RefPart, nullptr);
    // Cancel keeps the part; the project node deletes nothing.
    AddPart("乙");
    ShowPart(1);
    // Cancel keeps 乙, and with node 0, the project node, selected the command deletes nothing, so
    // one part stays.
    prompts.messageAnswers = {MsgResult::Cancel};
    c->PartCmds().pmiDelPartClick();
    SelectNode(0);
    c->PartCmds().pmiDelPartClick();
    EXPECT_EQ(project.Count(), 1);
}

TEST_F(PartCommandsTest, MovingDownTwiceAndUpTwiceRestoresTreeAndListAndKeepsTheSelection)
{
    ThreeParts(1);
    TPartOb* moving = project.GetObject(0);
    int changes = 0;
    auto inner = tree.OnChange;
    // OnChange is wrapped to count calls; the moves must keep the selected node on the moving part
    // without firing it.
    tree.OnChange = [&](TMyTreeNode* n) { ++changes; inner(n); };
    c->PartCmds().pmiMoveUpFBClick(); // the first part: nothing
    EXPECT_EQ(PartNames(), G({"甲", "乙", "丙"}));
    c->PartCmds().pmiMoveDownFbClick();
    EXPECT_EQ(PartNames(), G({"乙", "甲", "丙"}));
    EXPECT_EQ(NodeNames(), PartNames());
    c->PartCmds().pmiMoveDownFbClick();
    EXPECT_EQ(PartNames(), G({"乙", "丙", "甲"}));
    c->PartCmds().pmiMoveDownFbClick(); // the last part: nothing
    EXPECT_EQ(NodeNames(), PartNames());
    EXPECT_EQ(tree.NodeData(tree.GetSelected()), moving);
    EXPECT_EQ(c->State().CurPart, moving);
    c->PartCmds().pmiMoveUpFBClick();
    c->PartCmds().pmiMoveUpFBClick();
    EXPECT_EQ(PartNames(), G({"甲", "乙", "丙"}));
    EXPECT_EQ(NodeNames(), PartNames());
    EXPECT_EQ(changes, 0);
    // The selected node still names its part: a new selection finds the right one.
    SelectNode(2);
    EXPECT_EQ(c->State().CurPart, project.GetObject(1));
}

TEST_F(PartCommandsTest, PastingTwiceGivesIndependentPartsNeverMarkedAsReference)
{
    ThreeParts(1);
    // The source is the reference part; the copies must not take on that mark.
    project.GetObject(0)->IsRefer = true;
    c->PartCmds().pmiSetRefClick();
    c->PartCmds().pmiCopyPartClick();
    ASSERT_NE(c->State().CopiedPart, nullptr);
    EXPECT_TRUE(c->Window().TreeMenu.pastePart);
    prompts.inputAnswers = {gbk("副本一"), gbk("副本二")};
    // Each paste asks for a name, proposing the source's name, and takes the next queued answer.
    c->PartCmds().pmiPastePartClick();
    SelectNode(0); // with the project node selected the copy still goes under it
    c->PartCmds().pmiPastePartClick();
    ASSERT_EQ(PartNames(), G({"甲", "乙", "丙", "副本一", "副本二"}));
    EXPECT_EQ(prompts.inputs[0].caption, gbk("粘贴分部"));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("甲"));
    TPartOb* one = project.GetObject(3);
    TPartOb* two = project.GetObject(4);
    EXPECT_FALSE(one->IsRefer);
    EXPECT_FALSE(two->IsRefer);
    ASSERT_EQ(one->GGList->Count(), 2);
    // Changing a copy's item leaves the other copy, the copied part and the source unchanged, so
    // each paste makes its own items.
    one->GGList->GetObject(0)->Jss = "9";
    EXPECT_EQ(two->GGList->GetObject(0)->Jss, "1");
    EXPECT_EQ(c->State().CopiedPart->GGList->GetObject(0)->Jss, "1");
    EXPECT_EQ(project.GetObject(0)->GGList->GetObject(0)->Jss, "1");
    EXPECT_EQ(c->State().CurPart, two);
}

TEST_F(PartCommandsTest, SetReferenceMovesTheImagesAndTheMark)
{
    ThreeParts(1);
    // Setting the reference on 甲 and then on 丙 moves the mark: 甲 loses IsRefer and 丙 becomes
    // RefPart.
    c->PartCmds().pmiSetRefClick();
    SelectNode(3);
    c->PartCmds().pmiSetRefClick();
    EXPECT_FALSE(project.GetObject(0)->IsRefer);
    EXPECT_TRUE(project.GetObject(2)->IsRefer);
    EXPECT_EQ(c->State().RefPart, project.GetObject(2));
    for (int i = 1; i <= 3; ++i) {
        TMyTreeNode* n = tree.GetNodeFromIndex(i);
        // The reference node shows images 3 and 2 (selected), the others 1 and 0.
        EXPECT_EQ(n->ImageIndex(), i == 3 ? 3 : 1) << i;
        EXPECT_EQ(n->SelectedIndex(), i == 3 ? 2 : 0) << i;
    }
}

TEST_F(PartCommandsTest, RenameChangesPartAndNodeAndTheProjectNodeIsLeftAlone)
{
    ThreeParts();
    prompts.inputAnswers = {gbk("新名"), gbk("不用")};
    c->PartCmds().pmiRenameClick();
    EXPECT_EQ(prompts.inputs[0].caption, gbk("重命名分部"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("请输入构件分部新名称："));
    EXPECT_EQ(prompts.inputs[0].proposal, gbk("乙"));
    EXPECT_EQ(PartNames(), G({"甲", "新名", "丙"}));
    EXPECT_EQ(NodeNames(), PartNames());
    // With the project node selected, rename asks nothing and copy stores no part, so inputs stays
    // at 1 and CopiedPart stays null.
    SelectNode(0);
    c->PartCmds().pmiRenameClick();
    c->PartCmds().pmiCopyPartClick();
    EXPECT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(c->State().CopiedPart, nullptr);
}

} // namespace
} // namespace sheet_test
