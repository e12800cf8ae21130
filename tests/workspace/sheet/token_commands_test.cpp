// Texts put into the expression editor by the program: a token wrapped around the selection, and a text
// inserted at the caret.
#include "typing_support.h"

#include "workspace/sheet/token_commands.h"

using cp936::gbk;

namespace sheet_test {
namespace {

TEST(SplitToken, CutsAtTheFirstThreeDots)
{
    // Each case gives a token, whether it splits, and the halves before and after its first "...".
    // A token without "..." fails, as does one of only two dots, and the halves are checked only
    // when it splits.
    struct Case {
        const char* token;
        bool ok;
        const char* left;
        const char* right;
    } const cases[] = {
        {"平方(...)", true, "平方(", ")"}, {"[...]", true, "[", "]"}, {"...", true, "", ""},
        {"a...b...", true, "a", "b..."},   {"平方()", false, "", ""}, {"..", false, "", ""},
    };
    for (const Case& k : cases) {
        std::string left, right;
        EXPECT_EQ(sheet::SplitToken(gbk(k.token), left, right), k.ok) << k.token;
        if (k.ok) {
            EXPECT_EQ(left, gbk(k.left)) << k.token;
            EXPECT_EQ(right, gbk(k.right)) << k.token;
        }
    }
    // Every item of the menu is a token.
    for (const sheet::TokenItem& item : sheet::TokenItems()) {
        std::string left, right;
        EXPECT_TRUE(sheet::SplitToken(gbk(item.caption), left, right)) << item.caption;
    }
}

// Token runs the token action with the expression editor active by default; nullopt stands for the
// grid being active instead.
class TokenTyping : public Typing {
protected:
    const sheet::CellEditor& Jss() { return c->Cells().Editors().JssEdt; }
    void Token(const char* caption, std::optional<sheet::EditorId> active = sheet::EditorId::Jss)
    {
        c->Tokens().actAddTokenExecute(gbk(caption), active);
    }
};

TEST_F(TokenTyping, ATokenWrapsTheSelectionOrGoesToTheCaret)
{
    TwoItems();
    Type("3+4");
    const std::string typed = Jss().text(); // the operator shown full width, as typed ones are
    // Selecting the whole typed text makes the token wrap it.
    Control(sheet::EditorId::Jss).select(0, static_cast<int>(typed.size()));
    Token("平方(...)");
    EXPECT_EQ(Jss().text(), gbk("平方(") + typed + ")");
    EXPECT_EQ(First()->Jss, Jss().text()); // stored as the user's own typing is
    // 49 is (3+4) squared.
    EXPECT_EQ(First()->JG, 49);

    Clear();
    Type("2");
    Token("平方(...)");
    EXPECT_EQ(Jss().text(), gbk("2平方()"));
    // With no selection the token goes in at the caret, and the caret stops after the left half,
    // so the 3 typed next lands inside the brackets.
    EXPECT_EQ(Jss().caret(), static_cast<int>(gbk("2平方(").size()));
    Type("3");
    EXPECT_EQ(First()->Jss, gbk("2平方(3)"));
}

TEST_F(TokenTyping, ATokenWithTheGridActiveDoesNothing)
{
    TwoItems();
    Type("5");
    Token("(...)", std::nullopt);
    EXPECT_EQ(Jss().text(), "5");
    EXPECT_EQ(First()->Jss, "5");
}

TEST_F(TokenTyping, AnInsertedFunctionLeavesTheCaretBetweenItsBrackets)
{
    TwoItems();
    Type("1+");
    c->Expression().AddChar("SQRT()");
    // The caret lands one before the end, just inside the closing bracket.
    EXPECT_EQ(Jss().caret(), static_cast<int>(Jss().text().size()) - 1);
    Type("9");
    EXPECT_EQ(First()->Jss, gbk("1＋SQRT(9)"));
    // 1 + SQRT(9) = 4.
    EXPECT_EQ(First()->JG, 4);
    c->Expression().AddChar(gbk("墙"));
    // A text without brackets leaves the caret after it.
    EXPECT_EQ(Jss().caret(), static_cast<int>(gbk("1＋SQRT(9墙").size()));
}

} // namespace
} // namespace sheet_test
