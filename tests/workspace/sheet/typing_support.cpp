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
    CurGcOb = &gc;
    CurAppList = &project;
    project.AttOb = std::make_unique<TAppAttob>();
    c->Lifecycle().FormShow(); // CharsPerLine 48
}

void TypingFixture::TearDown()
{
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
    tree.OnChange = nullptr;
    tree.Clear();
    sheet::ItemEdit& e = c->Items().Edit();
    sheet::SheetState& s = c->State();
    s.CurPart = nullptr;
    e.CurItem = nullptr;
    s.RefPart = nullptr;
    s.LastNode = nullptr;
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
    item->State = jss.empty() ? gsNotEvaluated : gsEvaluated;
    part->GGList->AddOb(item);
    return item;
}

void TypingFixture::ShowPart(int nodeIndex)
{
    tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
    c->Parts().DispTv();
    SelectNode(nodeIndex);
}

void TypingFixture::ClickExpression(int row)
{
    grid.setCurrentCell(calccol::Expression, row);
    c->State().MouseX = 500; // the start of the cell
    grid.events().OnClickCell(calccol::Expression, row);
}

namespace {

struct KeyStroke {
    int key;
    unsigned shift;
};

KeyStroke KeyOf(char ch)
{
    using namespace sheet::key;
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
    if (ch >= 'a' && ch <= 'z')
        return {ch - 'a' + 'A', 0};
    return {static_cast<unsigned char>(ch), 0};
}

} // namespace

void TypingFixture::Type(const std::string& utf8)
{
    const std::string text = gbk(utf8);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, pos);
        const std::string ch = text.substr(pos, len);
        pos += len;
        if (len == 1) {
            const KeyStroke k = KeyOf(ch[0]);
            c->Expression().JssEdtKeyDown(k.key, k.shift);
        } // a double-byte character comes from the input method, without a key of its own
        sheet::CellEditor& e = c->Cells().Editors().JssEdt;
        ASSERT_TRUE(e.visible) << "the editor is open while typing";
        e.Edit().replaceSelection(ch);
        e.modified = true;
        c->Expression().JssEdtChange();
    }
}

void TypingFixture::Backspace()
{
    sheet::CellEditor& e = c->Cells().Editors().JssEdt;
    c->Expression().JssEdtKeyDown(vk::Back, 0);
    if (e.caret() <= 0)
        return;
    const std::size_t at = static_cast<std::size_t>(e.caret());
    std::string text = e.text();
    const std::size_t from = at >= 2 && cp936::byteKindAt(text, at - 1) == cp936::ByteKind::Trail ? at - 2 : at - 1;
    text.erase(from, at - from);
    e.setText(text, static_cast<int>(from));
    c->Expression().JssEdtChange();
}

} // namespace sheet_test
