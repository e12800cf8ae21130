/*
 * Tests TPasswordCheck, which takes a list's stored password and three typed texts (old, new,
 * repeat) and returns a Step that says whether the password dialog reports a problem, stays open
 * or closes. Confirm sends its reports through the prompts object, and the tests read back the
 * messages it recorded. Result is then called after Confirm, with the dialog's outcome and the new
 * text. It says whether the password changes and writes the new text to its output only when it
 * does.
 */
#include "workspace/projectdlg/password_check.h"

#include "core/store/zq_list.h"
#include "core/text/cp936.h"
#include "support/fake_prompts.h"

#include <gtest/gtest.h>

using cp936::gbk;
using projectdlg::TPasswordCheck;
using Step = TPasswordCheck::Step;

TEST(PasswordCheck, MismatchIsToldFirstAndCountsNoAttempt)
{
    tzqlist list;
    list.SetPassword("Secret");
    testing_support::FakePrompts prompts;
    TPasswordCheck check(&list);
    EXPECT_TRUE(check.hasOld());
    // The new and repeat texts differ, so the mismatch is reported although the old text is also
    // wrong, and the wrong-attempt count stays at zero.
    EXPECT_EQ(check.Confirm(prompts, "wrong", "a", "b"), Step::Mismatch);
    EXPECT_EQ(check.wrongAttempts(), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("您前后输入的密码不一致！"));
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示："));
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Information);
}

TEST(PasswordCheck, ThreeWrongOldPasswordsAreToldTheFourthClosesSilently)
{
    tzqlist list;
    list.SetPassword("Secret");
    testing_support::FakePrompts prompts;
    TPasswordCheck check(&list);
    // "secret" differs from the stored "Secret" only in case, so the comparison is case-sensitive;
    // each of the three tries gives WrongOld with its own message.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(check.Confirm(prompts, "secret", "n", "n"), Step::WrongOld) << "case counts";
    EXPECT_EQ(prompts.messages.size(), 3u);
    EXPECT_EQ(prompts.messages[2].text, gbk("密码不正确！"));
    // The fourth wrong old text closes as cancelled and adds no message: the count of three
    // recorded messages is unchanged.
    EXPECT_EQ(check.Confirm(prompts, "x", "n", "n"), Step::CloseCancel);
    EXPECT_EQ(prompts.messages.size(), 3u);
    std::string out = "unchanged";
    // After a cancelled close, Result reports no change and leaves the output string as it was.
    EXPECT_FALSE(check.Result(false, "n", out));
    EXPECT_EQ(out, "unchanged");
}

TEST(PasswordCheck, ResultTellsWhetherThePasswordChanges)
{
    testing_support::FakePrompts prompts;
    tzqlist list;
    list.SetPassword("Secret");
    struct Case {
        const char* newText;
        bool changes;
    } cases[] = {{"Other", true}, {"", true}, {"Secret", false}};
    for (const Case& c : cases) {
        TPasswordCheck check(&list);
        // Each case gives the right old text and matching new texts, so Confirm closes with OK.
        // Result then reports a change only when the new text differs from the stored one, an
        // empty new text included.
        ASSERT_EQ(check.Confirm(prompts, "Secret", c.newText, c.newText), Step::CloseOK);
        std::string out = "before";
        EXPECT_EQ(check.Result(true, c.newText, out), c.changes) << c.newText;
        EXPECT_EQ(out, c.changes ? std::string(c.newText) : "before");
    }

    // No list (new mode) or a list without password: any non-empty text changes it, no old text is asked.
    tzqlist open;
    const tzqlist* lists[] = {nullptr, &open};
    for (const tzqlist* l : lists) {
        TPasswordCheck check(l);
        EXPECT_FALSE(check.hasOld());
        EXPECT_EQ(check.Confirm(prompts, "ignored", "", ""), Step::CloseOK);
        std::string out;
        // With no old password, an empty new text counts as no change, while "p" changes it and is
        // written to out.
        EXPECT_FALSE(check.Result(true, "", out));
        EXPECT_TRUE(check.Result(true, "p", out));
        EXPECT_EQ(out, "p");
    }
}
