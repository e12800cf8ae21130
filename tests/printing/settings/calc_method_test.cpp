/*
 * Tests the calculation-method settings. ReadCalcMethod reads the [desz] section into a start
 * state and sets the IsZtde global. ApplyCalcMethod writes the mode and tip back, and it replaces
 * the project's pairs only after the user confirms the question, returning true in that case.
 * PrepareSymbolChange fills empty pairs before the dialog shows them, and ChoiceIndex finds a
 * pair's entry in a list. Each test starts from the globals reset by SettingsFileTest and a
 * project whose pairs are "[]", "{}" and "**".
 */
#include "printing/settings/calc_method.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/app_attob.h"
#include "core/model/project_delimiters.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "settings_file_support.h"

#include <gtest/gtest.h>


using cp936::gbk;
using namespace calcmethod;
using ports::MsgResult;

namespace {

class CalcMethodTest : public SettingsFileTest {
protected:
    void SetUp() override
    {
        SettingsFileTest::SetUp();
        // These pairs equal the defaults PrepareSymbolChange fills in, so expectPairs("[]", "{}",
        // "**") means no pair was replaced.
        att.MemB = "[";
        att.MemE = "]";
        att.Kua1B = "{";
        att.Kua1E = "}";
        att.Kua2B = "*";
        att.Kua2E = "*";
    }
    // The dialog ticked for a change of symbols, the comment list set to entry.
    TCalcMethodAnswer commentChange(const char* entry) const
    {
        // changeSymbols and changed together mean the symbol box was ticked and a list touched;
        // tests clear one of them to show that nothing is asked or stored. The bracket entries
        // repeat SetUp's pairs, so only the comment entry can differ.
        TCalcMethodAnswer a;
        a.changeSymbols = true;
        a.changed = true;
        a.chosen = {entry, "{}", "**"};
        return a;
    }
    void expectPairs(const char* mem, const char* kua1, const char* kua2) const
    {
        // Each begin and end is joined into one text, so "[" and "]" compare as "[]".
        EXPECT_EQ(att.MemB + att.MemE, mem);
        EXPECT_EQ(att.Kua1B + att.Kua1E, kua1);
        EXPECT_EQ(att.Kua2B + att.Kua2E, kua2);
    }

    TAppAttob att;
    testing_support::FakePrompts prompts;
};

const char* const kQuestion = "你确定要更改计算符号吗？这可能会影响当前工程的计算";

} // namespace

TEST_F(CalcMethodTest, WithoutItsSectionTheDialogOffersItemListAndOkStopsTheNextShowing)
{
    write("[常用单位]\r\n单位=m\r\n");
    // The global starts true so the test shows that ReadCalcMethod sets it from the file, false
    // when the section is missing.
    IsZtde = true;
    TIniFile ini(path);
    const TCalcMethodStart start = ReadCalcMethod(ini);
    EXPECT_FALSE(start.isZtde);
    EXPECT_FALSE(IsZtde);
    // With no [desz] section the start state has dontShowAgain set, and applying it writes tip=0.
    EXPECT_TRUE(start.dontShowAgain);

    TCalcMethodAnswer a;
    a.dontShowAgain = start.dontShowAgain;
    EXPECT_FALSE(ApplyCalcMethod(ini, a, &att, prompts));
    // The new section is appended after the kept lines, with both isztde and tip, even though no
    // symbols changed.
    EXPECT_EQ(read(), gbk("[常用单位]\r\n单位=m\r\n[Desz]\r\nisztde=0\r\ntip=0\r\n"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CalcMethodTest, ChangingTheMethodOnlyKeepsTheSymbols)
{
    write("[desz]\r\nisztde=0\r\ntip=1\r\n[Other]\r\nk=v\r\n");
    TIniFile ini(path);
    // tip=1 reads back as dontShowAgain false.
    EXPECT_FALSE(ReadCalcMethod(ini).dontShowAgain);
    TCalcMethodAnswer a = commentChange("\"\"");
    a.isZtde = true;
    // With changeSymbols cleared the chosen lists are ignored although changed is set, so no
    // question is raised; isztde is rewritten in place and the other section is kept byte for
    // byte.
    a.changeSymbols = false; // lists touched, then the box cleared
    EXPECT_FALSE(ApplyCalcMethod(ini, a, &att, prompts));
    EXPECT_TRUE(IsZtde);
    expectPairs("[]", "{}", "**");
    EXPECT_EQ(read(), "[desz]\r\nisztde=1\r\ntip=1\r\n[Other]\r\nk=v\r\n");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CalcMethodTest, TheDoubleQuotePairIsStoredOnlyAfterTheQuestionIsConfirmed)
{
    TIniFile ini(path);
    // The queued Cancel refuses the question: the pairs stay, yet isztde is still written.
    prompts.messageAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(ApplyCalcMethod(ini, commentChange("\"\""), &att, prompts));
    expectPairs("[]", "{}", "**");
    EXPECT_TRUE(ini.ValueExists("desz", "isztde")); // the mode is written all the same

    prompts.messageAnswers = {MsgResult::OK};
    EXPECT_TRUE(ApplyCalcMethod(ini, commentChange("\"\""), &att, prompts));
    expectPairs("\"\"", "{}", "**");
    // Two messages in all, the cancelled question of the first call and the confirmed one of the
    // second.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, gbk(kQuestion));
    EXPECT_EQ(prompts.messages[1].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[1].icon, ports::MsgIcon::Question);
    EXPECT_EQ(prompts.messages[1].buttons, ports::MsgButtons::OKCancel);

    // The project's pairs, now in the evaluator, blank a quoted comment; an unclosed quote leaves the text.
    TZqParser parser;
    // CopyDelimiters hands the project's pairs to the parser, so "\"注\"" is a comment and 2×3＋1
    // gives 7.
    CopyDelimiters(att, parser);
    parser.Expression = gbk("2×3\"注\"＋1");
    parser.Parse();
    EXPECT_FALSE(parser.HasError());
    EXPECT_EQ(parser.Value(), 7);
    parser.Expression = gbk("2×3\"注＋1");
    parser.Parse();
    EXPECT_TRUE(parser.HasError());
    // On the unclosed quote the parser reports an error, and its Expression shows the full-width
    // plus turned into "+".
    EXPECT_EQ(parser.Expression, gbk("2×3\"注+1"));
}

TEST_F(CalcMethodTest, NothingIsAskedWithoutAChangeOrAProject)
{
    TIniFile ini(path);
    TCalcMethodAnswer unchanged = commentChange("\"\"");
    unchanged.changed = false;
    EXPECT_FALSE(ApplyCalcMethod(ini, unchanged, &att, prompts));
    // A null project makes ApplyCalcMethod return false with no message, even with the change
    // ticked.
    EXPECT_FALSE(ApplyCalcMethod(ini, commentChange("\"\""), nullptr, prompts));
    EXPECT_TRUE(prompts.messages.empty());
    expectPairs("[]", "{}", "**");
}

TEST_F(CalcMethodTest, TickingFillsEmptyPairsWithDefaultsThatStayInTheProject)
{
    att.MemB.clear();
    att.MemE.clear();
    // Clearing only Kua1E is enough for PrepareSymbolChange to restore both sides of that pair.
    att.Kua1E.clear(); // one side empty counts as empty
    att.Kua2B.clear();
    att.Kua2E.clear();
    // PrepareSymbolChange writes the defaults into att itself, so the filled pairs remain in the
    // project even if the dialog is cancelled.
    const TPairTexts shown = PrepareSymbolChange(att);
    expectPairs("[]", "{}", "**");
    EXPECT_EQ(shown.comment, "[]");
    EXPECT_EQ(shown.bracket1, "{}");
    EXPECT_EQ(shown.bracket2, "**");
    // Indexes count from 0: "[]" is entry 1 and "\"\"" entry 2 of the comment list, and "**" entry
    // 2 of the bracket list.
    EXPECT_EQ(ChoiceIndex(CommentChoices(), shown.comment), 1);
    EXPECT_EQ(ChoiceIndex(BracketChoices(), shown.bracket2), 2);
    EXPECT_EQ(ChoiceIndex(CommentChoices(), "\"\""), 2);
}

TEST_F(CalcMethodTest, APairMatchingNoEntryShowsNoneAndStaysWhenItsListIsLeftAlone)
{
    att.MemB = "(";
    att.MemE = ")";
    const TPairTexts shown = PrepareSymbolChange(att);
    // -1 means the comment list shows no entry for "()".
    EXPECT_EQ(ChoiceIndex(CommentChoices(), shown.comment), -1);
    TIniFile ini(path);
    // An empty comment entry leaves the project's "()" in place while bracket1 takes "[]"; the
    // confirmed question makes the call return true.
    TCalcMethodAnswer a = commentChange("");
    a.chosen.bracket1 = "[]";
    prompts.messageAnswers = {MsgResult::OK};
    EXPECT_TRUE(ApplyCalcMethod(ini, a, &att, prompts));
    expectPairs("()", "[]", "**");
}
