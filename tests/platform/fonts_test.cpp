/*
 * Checks that 宋体 maps to Noto Sans Mono CJK SC while other families map to themselves, that the
 * point size is kept, and that two Latin letters take the width of one CJK character.
 */
#include "platform/fonts.h"

#include "core/text/cp936.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(Fonts, SongTiBecomesACjkFontWithHalfWidthLatin)
{
    EXPECT_EQ(platform::MapFontFamily(QStringLiteral("宋体")), QStringLiteral("Noto Sans Mono CJK SC"));
    EXPECT_EQ(platform::MapFontFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    const QFont font = platform::MapFont({cp936::gbk("宋体"), 12});
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans Mono CJK SC")) << "fonts-noto-cjk is installed";
    const QFontMetrics m(font);
    EXPECT_EQ(m.horizontalAdvance(QStringLiteral("ab")), m.horizontalAdvance(QStringLiteral("墙")));
}
