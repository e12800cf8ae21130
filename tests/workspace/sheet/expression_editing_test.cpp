// Typing expressions and notes as a user does: folding, pairs, the leading "0", evaluation with colours,
// references at the caret, the calculation into the note, and typing refused without an item.
#include "typing_support.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

using cp936::gbk;
using sheet::EditorId;

namespace sheet_test {
namespace {

TEST_F(Typing, OperatorsAreStoredFullWidthAndEqualsSignsDropped)
{
    // The cell checks read grid row 2, which is the first item's expression row in this fixture.
    TwoItems();
    // "+" is stored as a full-width "＋" and the trailing "=" is dropped, giving an expression
    // worth 7.
    Type("3+4=");
    EXPECT_EQ(First()->Jss, gbk("3＋4"));
    EXPECT_DOUBLE_EQ(First()->JG, 7);
    EXPECT_EQ(First()->State, gsEvaluated);
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "7.00");
    EXPECT_EQ(grid.cell(calccol::Expression, 2), gbk("3＋4"));
    // The expression's font colour follows its state: RightClr when evaluated, ErrorClr when
    // failed, DefClr when emptied.
    EXPECT_EQ(grid.fontColor(calccol::Expression, 2), RightClr);
    EXPECT_TRUE(c->Cells().Editors().JssEdt.visible);
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), gbk("3＋4"));
    // A byte offset: "3" is 1 byte, "＋" is 2 and "4" is 1, so 4.
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 4) << "after the 4";

    // Typed onto the end of the same line. "[" closes itself, so the 3 lands inside "［］", and the
    // value is 3 + 4×2 − 1÷3.
    Type("*2-1/[3");
    EXPECT_EQ(First()->Jss, gbk("3＋4×2－1÷［3］"));
    EXPECT_DOUBLE_EQ(First()->JG, 3 + 8 - 1.0 / 3);
}

TEST_F(Typing, PairsCloseThemselvesWithTheCaretBetween)
{
    struct Case {
        const char* typed;
        const char* stored;
        int caret;
    };
    // The caret is in bytes: "［" takes 2. For "(2+3" it is 1 + 1 + 2 + 1 = 5, just before the ")"
    // that closed itself.
    for (const Case& k : {Case{"(", "()", 1}, Case{"<", "<>", 1}, Case{"{", "{}", 1}, Case{"[", "［］", 2},
                          Case{"\"", "\"\"", 1}, Case{"(2+3", "(2＋3)", 5}}) {
        SCOPED_TRACE(k.typed);
        // Empties the expression, so every case starts on an empty line.
        Clear();
        Type(k.typed);
        EXPECT_EQ(c->Cells().Editors().JssEdt.text(), gbk(k.stored));
        EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), k.caret);
        EXPECT_EQ(First()->Jss, gbk(k.stored));
    }
}

TEST_F(Typing, NoteLinesPairBracketsInAscii)
{
    TwoItems();
    ClickExpression(1); // the note row above the first expression line
    // An assert, so nothing is typed if the click did not reach the note row.
    ASSERT_TRUE(c->Edited().OnNoteRow());
    Type("[a+b");
    EXPECT_EQ(c->Cells().Editors().JssEdt.text().substr(0, 5), "[a+b]") << "a note keeps ASCII operators";
    // After "[a+b" and before the "]" that closed itself.
    EXPECT_EQ(c->Cells().Editors().JssEdt.caret(), 4);
    EXPECT_EQ(First()->Memo.substr(0, 5), "[a+b]");
    EXPECT_EQ(First()->Jss, "");
}

TEST_F(Typing, APointGetsALeadingZero)
{
    struct Case {
        const char* typed;
        const char* stored;
        double value;
    };
    // A "0" comes before a point at the start and after × or ÷. A point followed by an operator
    // gets a "0" after it.
    for (const Case& k : {Case{".5", "0.5", 0.5}, Case{"3*.5", "3×0.5", 1.5}, Case{"3.+1", "3.0＋1", 4},
                          Case{"2/.5", "2÷0.5", 4}}) {
        SCOPED_TRACE(k.typed);
        Clear();
        Type(k.typed);
        EXPECT_EQ(First()->Jss, gbk(k.stored));
        EXPECT_DOUBLE_EQ(First()->JG, k.value);
    }
}

TEST_F(Typing, ATrailingOperatorIsTheUserStillTypingNotAnError)
{
    TwoItems();
    Type("2*3+");
    EXPECT_EQ(First()->Jss, gbk("2×3＋"));
    // The trailing operator is left out of the value: 2×3 gives 6, and the item counts as
    // evaluated.
    EXPECT_DOUBLE_EQ(First()->JG, 6);
    EXPECT_EQ(First()->State, gsEvaluated);
    EXPECT_EQ(grid.fontColor(calccol::Expression, 2), RightClr);

    // The same on leaving the item, and when everything is evaluated again.
    grid.setCurrentCell(calccol::Expression, 4);
    EXPECT_EQ(c->Edited().Item(), Second());
    EXPECT_DOUBLE_EQ(First()->JG, 6);
    EXPECT_EQ(First()->State, gsEvaluated);
    c->Items().EvaluateAllItems();
    EXPECT_DOUBLE_EQ(First()->JG, 6);
    EXPECT_EQ(First()->State, gsEvaluated);
}

TEST_F(Typing, ErrorsAndEmptiedExpressions)
{
    TwoItems();
    // The "(" closes itself here too. The item fails, its quantity is 0, and the error colour
    // shows.
    Type("3+(");
    EXPECT_EQ(First()->State, gsFailed);
    EXPECT_DOUBLE_EQ(First()->JG, 0);
    EXPECT_EQ(grid.fontColor(calccol::Expression, 2), ErrorClr);
    Clear();
    EXPECT_EQ(First()->Jss, "");
    EXPECT_EQ(First()->State, gsNotEvaluated);
    EXPECT_DOUBLE_EQ(First()->JG, 0);
    EXPECT_EQ(grid.fontColor(calccol::Expression, 2), DefClr);
}

TEST_F(Typing, ReferenceDialogInsertsTheChosenNameAtTheCaret)
{
    TwoItems();
    Type("2*");
    std::vector<std::string> offered;
    // The fake view records the names offered and picks index 1. 14 is 2 times the value this
    // fixture gives the name "a+b".
    fakeView.choose = [&](const std::vector<std::string>& names) -> std::optional<int> {
        offered = names;
        return 1;
    };
    c->Expression().RefeClick();
    // The name goes in between angle brackets at the caret, and its "+" is folded.
    EXPECT_EQ(offered, (std::vector<std::string>{gbk("墙体"), "a+b"}));
    EXPECT_EQ(First()->Jss, gbk("2×<a＋b>"));
    EXPECT_DOUBLE_EQ(First()->JG, 14);

    // No choice stands for Cancel in the dialog.
    fakeView.choose = [](const std::vector<std::string>&) -> std::optional<int> { return std::nullopt; };
    c->Expression().RefeClick();
    EXPECT_EQ(First()->Jss, gbk("2×<a＋b>")) << "Cancel changes nothing";
}

TEST_F(Typing, TypingWithoutAnItemOrAPartIsRefused)
{
    AddPart("土方");
    ShowPart(1);
    EXPECT_EQ(c->Edited().Item(), nullptr);
    // Places the editor on the expression cell by hand, because no item puts it there.
    c->Cells().PlaceEditor(EditorId::Jss, calccol::Expression, 2);
    Type("1");
    // An assert, so back() is never read on an empty list of messages.
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_EQ(prompts.messages.back().text, gbk("您还没有输入规格名称"));
    EXPECT_EQ(prompts.messages.back().caption, gbk("禾岚提示"));
    EXPECT_EQ(c->Cells().Editors().JssEdt.text(), "");

    SelectNode(0); // the project node: no part is current
    c->Cells().ShowText(sheet::EditorId::Gg, gbk("新子目"));
    // With no part current, committing a name is refused with its own message.
    EXPECT_FALSE(c->Names().DoCommitNameEditor());
    EXPECT_EQ(prompts.messages.back().text, gbk("还没有选择分部！1"));
}

TEST_F(Typing, NotesFollowTheExpressionAndKeepTheirLengthWhenAsked)
{
    TwoItems();
    Type("1+2");
    EXPECT_EQ(First()->Memo, std::string(46, ' ')) << "a note pairs with the expression's line";
    ClickExpression(1);
    // Turns on memo-only mode for the note row clicked.
    c->Expression().memoOnlycbClick(true);
    Type("注");
    // The note line was 46 blanks. Typing the 2-byte "注" drops two trailing blanks, so the line
    // stays at 46.
    EXPECT_EQ(c->Cells().Editors().JssEdt.text().size(), 46u) << "the line keeps its length";
    EXPECT_EQ(c->Cells().Editors().JssEdt.text().substr(0, 2), gbk("注"));
    c->Cells().ShowText(sheet::EditorId::Jss, gbk("汉") + std::string(44, ' ') + gbk("字")); // 48 bytes from a 46-byte line
    c->Cells().MoveCaret(sheet::EditorId::Jss, 2);
    c->Expression().memoOnlycbClick(true);
    // Runs the change handling on the text set by hand, as an edit by the user would. The 48 bytes
    // are brought back to 46.
    c->Expression().JssEdtChange();
    EXPECT_EQ(c->Cells().Editors().JssEdt.text().size(), 46u);
    EXPECT_EQ(c->Cells().Editors().JssEdt.text().back(), ' ') << "a double-byte character pushed off the end becomes a blank";
}

TEST_F(Typing, CalculationIntoTheNoteIsCentredAndKeepsTheRest)
{
    TwoItems();
    Type("12.5*3+1");
    const std::string longNote = gbk("说明文字很长很长很长很长很长很"); // 30 bytes, past the 10 of the line
    First()->Memo = longNote;
    // The note was changed on the item directly, so the editor reloads to see it.
    c->Edited().Reload();
    // 7 bytes: "12.5" is 4, "×" is 2 and "3" is 1.
    Control(sheet::EditorId::Jss).select(0, 7); // 12.5×3
    EXPECT_TRUE(c->Expression().JssEdtContextPopup());
    prompts.inputAnswers.push_back(std::string("37.50"));
    c->Expression().pmCalcClick();
    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0].caption, gbk("计算及注释"));
    EXPECT_EQ(prompts.inputs[0].prompt, gbk("计算结果为："));
    // The proposal is the value of the selection, 12.5 × 3, written with two decimals.
    EXPECT_EQ(prompts.inputs[0].proposal, "37.50");
    const std::string note = c->Edited().Line(sheet::TextKind::Note, 0);
    // The 5-byte result is centred in the 7-byte selection: (7 − 5) / 2 = 1 byte from its start at
    // 0.
    EXPECT_EQ(note.substr(1, 5), "37.50") << "one byte after the selection's start";
    EXPECT_EQ(note[0], ' ') << "half of the first character is a blank";
    EXPECT_EQ(note.substr(6, 4), gbk("字很")) << "the rest of the note keeps its place";
    EXPECT_EQ(note.substr(6, 24), longNote.substr(6)) << "the note beyond the line is kept";
    EXPECT_EQ(First()->Memo.substr(1, 5), "37.50");
}

TEST_F(Typing, DynamicUpdateWarnsOnceSwitchedOn)
{
    TwoItems();
    // Switching dynamic update on shows one information message. Switching it off, then on again,
    // adds none.
    c->Expression().DynaColcbClick(true);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              gbk("动态更新正在修改的计算试包括颜色更新，如果计算式\n\r\n\r很长，使用此功能将会使编辑速度有所偏慢！"));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Information);
    c->Expression().DynaColcbClick(false);
    EXPECT_EQ(prompts.messages.size(), 1u);
    c->Expression().DynaColcbClick(true);
    Type("3+");
    // With dynamic update on, the quantity cell shows 3.00 while the trailing "+" is still there.
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "3.00");
    EXPECT_EQ(First()->State, gsEvaluated);
}

} // namespace
} // namespace sheet_test
