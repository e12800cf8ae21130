/*
 * Tests the code page 936 helpers: classifying the bytes of double-byte text by scanning from its
 * start, ASCII-only case changes and comparison, conversion between code page 936 and UTF-8 in
 * strict, throwing and lossy forms, and which UTF-16 units the code page can hold.
 */
#include "core/text/cp936.h"

#include <gtest/gtest.h>

using cp936::ByteKind;

// A byte's kind depends on the bytes before it: 0x5B at index 4 is a trail byte because 0x81 at
// index 3 leads, so charStartOf(text, 4) returns 3.
TEST(Cp936, WalksDoubleByteCharactersFromTheStart)
{
    // "混" is BB EC; "[" (0x5B) and "|" (0x7C) can be trail bytes.
    const std::string text = "a\xBB\xEC\x81\x5B|\x81";
    EXPECT_EQ(cp936::byteKindAt(text, 0), ByteKind::Single);
    EXPECT_EQ(cp936::byteKindAt(text, 1), ByteKind::Lead);
    EXPECT_EQ(cp936::byteKindAt(text, 2), ByteKind::Trail);
    EXPECT_EQ(cp936::byteKindAt(text, 4), ByteKind::Trail);
    EXPECT_EQ(cp936::byteKindAt(text, 5), ByteKind::Single);
    EXPECT_EQ(cp936::byteKindAt(text, 6), ByteKind::Single) << "a lead byte at the end stands alone";
    EXPECT_EQ(cp936::charStartOf(text, 4), 3u);
}

// The 0x61 after lead byte 0x81 is a trail byte, not 'a', so it is not case-changed, and
// "\x81\x61" differs from "\x81\x41".
TEST(Cp936, CaseFoldingLeavesDoubleByteCharactersAlone)
{
    const std::string text = "ab\x81\x61Z";
    EXPECT_EQ(cp936::toUpperAscii(text), "AB\x81\x61Z");
    EXPECT_EQ(cp936::toLowerAscii(text), "ab\x81\x61z");
    EXPECT_TRUE(cp936::sameTextAscii("GcList.bin", "gclist.BIN"));
    EXPECT_FALSE(cp936::sameTextAscii("\x81\x61", "\x81\x41"));
}

TEST(Cp936, ConvertsBothWaysAndReportsWhatDoesNotConvert)
{
    EXPECT_EQ(cp936::gbk("混凝土"), "\xBB\xEC\xC4\xFD\xCD\xC1");
    EXPECT_EQ(cp936::toUtf8("\xBB\xEC\xC4\xFD\xCD\xC1").value(), "混凝土");
    // Six full-width characters at two bytes each give 12 bytes.
    EXPECT_EQ(cp936::gbk("＋－×÷［］").size(), 12u);
    EXPECT_FALSE(cp936::fromUtf8("\xF0\x9F\x98\x80").has_value()) << "an emoji has no code page 936 form";
    EXPECT_FALSE(cp936::toUtf8("\xBB").has_value()) << "a cut-off character";
    // toUtf8Lossy replaces an invalid byte with U+FFFD (EF BF BD), where toUtf8 would give nullopt
    // and gbk throws logic_error.
    EXPECT_EQ(cp936::toUtf8Lossy("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_THROW(cp936::gbk("\xF0\x9F\x98\x80"), std::logic_error);
}

TEST(Cp936, HoldsTheCharactersOfItsPlaneOnly)
{
    for (const char16_t held : {u'a', u'\t', u'中', u'＋', u'—', u'€', u'ж', u'é'})
        EXPECT_TRUE(cp936::holdsUnit(held)) << int(held);
    // A Thai and a Korean letter, the bullet, and the two halves of an emoji.
    for (const char16_t foreign : {u'\u0E01', u'\uD55C', u'\u2022', char16_t(0xD83D), char16_t(0xDE00)})
        EXPECT_FALSE(cp936::holdsUnit(foreign)) << int(foreign);
}
