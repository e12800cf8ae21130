#include "core/backup/wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, MatchesAsTheStoredFileNamesExpect)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"proj.bak", "proj.bak?", true}, // "?" at the end may match nothing
        {"proj.bak1", "proj.bak?", true},
        {"PROJ.BAK2", "proj.bak?", true}, // letters without case
        {"proj.bak12", "proj.bak?", false},
        {"proj.ba", "proj.bak?", false},
        {"proj.bak", "proj.bak??", true},
        {"proj.bakX", "proj.bak??", true},
        {"proj1.bak", "proj.bak?", false},
        {"ab", "a??", true},
        {"abcd", "a??", false},
        {"a1c", "a?c", true},
        {"ac", "a?c", false}, // inside the mask "?" is exactly one character
        {"工程.bak", "工程.bak?", true},
        {"工程.bak", "??.bak", true}, // "?" is a character, not a byte
        {"工.bak", "??.bak", false}, // nothing only once the name is used up
        {"工程甲.bak", "??.bak", false},
        {"x.bak3", "*.bak*", true},
        {"x.BAK", "*.bak*", true},
        {"x(碎片).Bak", "*.bak*", true},
        {"x.~QX1", "*.~qx*", true},
        {"x.qx", "*.bak*", false},
        {"a[1].txt", "a[1].txt", true}, // brackets are plain characters
        {"a1.txt", "a[1].txt", false},
        {"a1.txt", "a[0-9].txt", false},
        {"", "*", true},
        {"", "?", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "*", true},
        {"abc", "a*c", true},
        {"ac", "a*c", true},
        {"ab", "a*c", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*c", false},
        {"a.b.c", "*.c", true},
        {"É", "é", false}, // only ASCII letters fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}
