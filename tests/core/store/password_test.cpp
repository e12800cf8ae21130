// The password field: digests within the slot, passwords of earlier versions in clear, the prompt.

#include "store_support.h"

#include "core/store/zq_password.h"
#include "core/text/cp936.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

using namespace storetest;

namespace {

class StorePassword : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }

    // A ledger with one entry whose header holds the given password field.
    static std::string ledgerWithPasswordField(const std::string& field)
    {
        // The field goes in as Header's second argument. The one item's Mc is "secret", so a load
        // that gets past the password shows it in GetOb(0)->Mc.
        return Tokens().Header(0, field).Slot("BeginObject").Slot("EndObject").Slot("BeginHead").Slot("ychild")
            .Int32(1).Slot("TGcOb").Fields({{"Mc", 1}}).String("secret").Slot("EndHead").Bytes();
    }
};

} // namespace

TEST_F(StorePassword, DigestFitsTheSlotPrintableAndNonBlank)
{
    tzqlist list;
    list.SetPassword(cp936::gbk("一个很长的密码，远超十四个字节"));
    // However long the password, the digest takes exactly 14 bytes, each a printable character
    // other than space.
    ASSERT_EQ(list.Password.size(), 14u);
    for (char c : list.Password)
        EXPECT_TRUE(c > ' ' && c < 0x7F) << int(c);
    EXPECT_TRUE(IsPasswordDigest(list.Password));
    EXPECT_TRUE(list.CheckPassword(cp936::gbk("一个很长的密码，远超十四个字节")));
    EXPECT_FALSE(list.CheckPassword(cp936::gbk("一个很长的密码")));

    tzqlist other;
    other.SetPassword(cp936::gbk("一个很长的密码，远超十四个字节"));
    // Setting the same password on two lists gives different digests.
    EXPECT_NE(other.Password, list.Password) << "salted";

    // An empty password clears the field, and an empty field lets any typed text through.
    list.SetPassword("");
    EXPECT_EQ(list.Password, "");
    EXPECT_TRUE(list.CheckPassword("anything"));
}

// Empty and blank fields open with anything. Any other field that is not a digest is compared as
// clear text, exactly.
TEST_F(StorePassword, FieldKinds)
{
    struct Case {
        std::string field, typed;
        bool opens;
    } cases[] = {
        {"", "x", true},
        {"   ", "x", true},
        {"Abc", "Abc", true},
        {"Abc", "abc", false}, // clear text of earlier versions: exact, letter case included
        {"~%not a digest", "~%not a digest", true},
    };
    for (const Case& c : cases) {
        tzqlist list;
        list.Password = c.field;
        EXPECT_EQ(list.CheckPassword(c.typed), c.opens) << "field \"" << c.field << "\" typed \"" << c.typed << "\"";
    }
}

TEST_F(StorePassword, LoadAsksOnceAndAnswersEachOutcome)
{
    tzqlist source;
    source.SetPassword("right");
    source.NewZqob("TGcOb", true)->Mc = "secret";
    // Three loads follow, each asking once through the port, hence Asked == 3. The notice recorder
    // keeps its notices across all of them.
    const std::string file = Pack(source.TokenStream(0));

    ScriptedPasswordPort port;
    NoticeRecorder notices;

    // With no answers queued, the port behaves as cancelled: nothing loads and no notice is shown.
    tzqlist cancelled;
    EXPECT_FALSE(cancelled.LoadFromBytes(file, false));
    EXPECT_EQ(cancelled.Count(), 0);
    EXPECT_TRUE(notices.Notices.empty()) << "cancel says nothing";

    port.Answers = {std::string("wrong")};
    tzqlist wrong;
    EXPECT_FALSE(wrong.LoadFromBytes(file, false));
    // A failed load keeps no password.
    EXPECT_EQ(wrong.Password, "");
    ASSERT_EQ(notices.Notices.size(), 1u);
    EXPECT_EQ(notices.Notices[0].Text, cp936::gbk("密码错误！"));
    EXPECT_EQ(notices.Notices[0].Caption, cp936::gbk("禾岚软件"));
    EXPECT_EQ(notices.Notices[0].Icon, TStoreNoticeIcon::Error);

    port.Answers = {std::string("right")};
    tzqlist right;
    ASSERT_TRUE(right.LoadFromBytes(file, false));
    EXPECT_EQ(right.GetOb(0)->Mc, "secret");
    // A right answer keeps the source's digest unchanged rather than making a new one.
    EXPECT_EQ(right.Password, source.Password);
    EXPECT_EQ(port.Asked, 3);
}

TEST_F(StorePassword, ClearPasswordOfEarlierVersionOpensAndIsReplacedByDigest)
{
    ScriptedPasswordPort port;
    NoticeRecorder notices;
    // A clear-text field: only the exact answer opens it, and the load then replaces it with a
    // digest that still accepts "Abc".
    const std::string file = ledgerWithPasswordField("Abc");

    port.Answers = {std::string("abc")};
    tzqlist wrongCase;
    EXPECT_FALSE(wrongCase.LoadFromBytes(file, false));

    port.Answers = {std::string("Abc")};
    tzqlist list;
    ASSERT_TRUE(list.LoadFromBytes(file, false));
    EXPECT_TRUE(IsPasswordDigest(list.Password)) << "the next save no longer stores it in clear";
    EXPECT_TRUE(list.CheckPassword("Abc"));
    // Writing the list again leaves no trace of the clear text.
    EXPECT_EQ(list.TokenStream(0).find("Abc"), std::string::npos);
}

TEST_F(StorePassword, BlankPasswordOpensWithoutPrompt)
{
    ScriptedPasswordPort port;
    tzqlist list;
    // Four spaces count as no password, so the prompt is never used.
    ASSERT_TRUE(list.LoadFromBytes(ledgerWithPasswordField("    "), false));
    EXPECT_EQ(port.Asked, 0);
    EXPECT_EQ(list.GetOb(0)->Mc, "secret");
}

TEST_F(StorePassword, AHeaderThatIsNoneIsTurnedAwayBeforeAnyPasswordIsAsked)
{
    ScriptedPasswordPort port;
    NoticeRecorder notices;
    // Each has a password slot that is not blank: read as far as the password, each would ask for it.
    const std::string random = testing_support::RandomBytes(4096);
    // Has "Other" where EndHead belongs, so the header never closes.
    const std::string withoutEnd =
        Tokens().Slot("BeginHead").Slot("secret").Slot("").Int32(0).Slot("Other").Slot("BeginObject").Bytes();
    const std::string tooLongSlot = [] {
        std::string bytes = Tokens().Slot("BeginHead").Slot("secret").Slot("").Int32(0).Slot("EndHead").Bytes();
        // Offset 15 is the length byte of the second slot, since the first slot takes 15 bytes.
        bytes[15] = 20; // the password slot claims 20 bytes
        return bytes;
    }();
    // All three fail the header checks: none is refused, no prompt is shown and no password notice
    // appears.
    for (const std::string& bytes : {random, withoutEnd, tooLongSlot}) {
        tzqlist list;
        const TLoadResult r = list.LoadFromBytes(bytes, false);
        EXPECT_FALSE(r.Loaded);
        EXPECT_FALSE(r.Refused);
        EXPECT_EQ(r.Reason, "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。");
    }
    EXPECT_EQ(port.Asked, 0);
    EXPECT_TRUE(notices.Notices.empty()) << "no \"密码错误！\"";
}
