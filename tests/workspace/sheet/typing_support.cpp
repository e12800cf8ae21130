/*
 * Test helpers that build a small project and drive the sheet as a user would. SetUp points the
 * CurGcOb and CurAppList globals at the fixture's own gc and project before the form is shown.
 * AddPart and AddItem fill the project, and ShowPart wires the tree's change handler before the
 * tree is drawn and a node selected. ClickExpression places the caret and clicks a cell to open
 * the expression editor. Type converts its text to GBK and feeds it one character at a time:
 * single bytes go in as key strokes from KeyOf, and double-byte characters go through the edit
 * control followed by the change handler.
 */
#include "typing_support.h"

#include "workspace/sheet/sheet_keys.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/view/grid.h"

using cp936::gbk;

namespace sheet_test {

void TypingFixture::SetUp()
{
    SheetFixture::SetUp();
    RegisterModelClasses();
    gc.Mc = gbk("测试工程");
    // The globals now point at members of this fixture, so the controller must not outlive them;
    // TearDown therefore releases it first.
    CurGcOb = &gc;
    CurAppList = &project;
    project.AttOb = std::make_unique<TAppAttob>();
    c->Lifecycle().FormShow(); // CharsPerLine 48
}

void TypingFixture::TearDown()
{
    // The controller is released before the base teardown and before gc and project are destroyed,
    // because it may still reach them through the globals.
    c.reset();
    SheetFixture::TearDown();
}

TPartOb* TypingFixture::AddPart(const char* name)
{
    auto* part = new TPartOb;
    part->Mc = gbk(name);
    project.AddOb(part);
    return part;
}

void TypingFixture::FreeProject()
{
    // The handler is dropped before the tree is cleared, so clearing selects nothing that would
    // run MyTvChange on parts about to be freed.
    tree.OnChange = nullptr;
    tree.Clear();
    c->Parts().ForgetProject();
    project.FreeAllOb();
}

TGGOb* TypingFixture::AddItem(TPartOb* part, const char* name, const std::string& jss, double jg)
{
    if (!part->GGList)
        part->GGList = std::make_unique<TGGList>();
    auto* item = new TGGOb;
    item->Mc = gbk(name);
    item->Jss = jss;
    item->JG = jg;
    // An item with no expression is marked not evaluated; any other item counts as evaluated, with
    // jg as its value.
    item->State = jss.empty() ? gsNotEvaluated : gsEvaluated;
    part->GGList->AddOb(item);
    return item;
}

void TypingFixture::ShowPart(int nodeIndex)
{
    // The handler is installed before DispTv and SelectNode, so the selection reaches MyTvChange
    // and sets the sheet's current part.
    tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
    c->Parts().DispTv();
    SelectNode(nodeIndex);
}

void TypingFixture::ClickExpression(int row)
{
    grid.setCurrentCell(calccol::Expression, row);
    c->Input().MousePressedAt(500); // the start of the cell
    grid.events().OnClickCell(calccol::Expression, row);
}

KeyStroke KeyOf(char ch)
{
    using namespace sheet::key;
    // Each shifted character maps to the key it shares: '(' becomes Digit9 with shift and '['
    // becomes OemBracketOpen without it.
    switch (ch) {
    case '(': return {Digit9, view::ssShift};
    case ')': return {'0', view::ssShift};
    case '<': return {OemComma, view::ssShift};
    case '>': return {OemPeriod, view::ssShift};
    case '{': return {OemBracketOpen, view::ssShift};
    case '[': return {OemBracketOpen, 0};
    case '"': return {OemQuote, view::ssShift};
    case '*': return {Digit8, view::ssShift};
    case '+': return {OemPlus, view::ssShift};
    case '=': return {OemPlus, 0};
    case '-': return {OemMinus, 0};
    case '/': return {OemSlash, 0};
    case '.': return {OemPeriod, 0};
    default: break;
    }
    // A lowercase letter becomes its uppercase virtual key with no shift, so 'b' gives 'B'; any
    // other byte, such as a digit, is passed as its own code.
    if (ch >= 'a' && ch <= 'z')
        return {ch - 'a' + 'A', 0};
    return {static_cast<unsigned char>(ch), 0};
}


void TypingFixture::Type(const std::string& utf8)
{
    const std::string text = gbk(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
        // The length of the GBK character at pos, so a double-byte character is never cut in half.
        const std::size_t len = cp936::charLengthAt(text, pos);
        const std::string ch = text.substr(pos, len);
        pos += len;
        const sheet::CellEditor& e = c->Cells().Editors().JssEdt;
        // ASSERT_TRUE returns from Type on failure, so typing stops at the first character the
        // editor can't take.
        ASSERT_TRUE(e.visible) << "the editor is open while typing";
        if (len == 1) {
            const KeyStroke k = KeyOf(ch[0]);
            ASSERT_TRUE(c->Expression().JssKey(k.key, k.shift, ch)) << "a typed character is the sheet's";
        } else {
            // A double-byte character comes from the input method, without a key of its own: the edit control
            // takes it and the sheet reads the line.
            Control(sheet::EditorId::Jss).replaceSelection(ch);
            c->Expression().JssEdtChange();
        }
    }
}

// The result of JssKey is ignored, so Backspace on an empty editor is harmless.
void TypingFixture::Backspace() { c->Expression().JssKey(vk::Back, 0, ""); }

} // namespace sheet_test
