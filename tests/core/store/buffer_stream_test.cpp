// The buffered writer: when bytes reach the inner stream.

#include "core/store/buffer_stream.h"

#include <gtest/gtest.h>

// With capacity 8, trace the writes. "abc" is held. Then 3＋5 = 8 reaches capacity, so "abc" goes
// out first and "defgh" stays held. The 10 bytes flush those 5 and pass straight through, making
// 18. "zz" is held, and Seek flushes it and reports 18＋2 = 20.
TEST(BufferStream, GathersSmallWritesAndPassesLargeOnes)
{
    TMemoryStream inner;
    {
        TBufferStream buffer(inner, 8);
        EXPECT_EQ(buffer.Write("abc", 3), 3u);
        EXPECT_EQ(inner.Bytes(), "");
        EXPECT_EQ(buffer.Write("defgh", 5), 5u) << "reaching the capacity flushes what is held first";
        EXPECT_EQ(inner.Bytes(), "abc");
        EXPECT_EQ(buffer.Held(), 5u);
        EXPECT_EQ(buffer.Write("0123456789", 10), 10u) << "larger than the capacity: straight through";
        EXPECT_EQ(inner.Bytes(), "abcdefgh0123456789");
        EXPECT_EQ(buffer.Write("", 0), 0u);
        buffer.Write("zz", 2);
        char c;
        // The inner stream is at its end, so the read yields nothing.
        EXPECT_EQ(buffer.Read(&c, 1), 0u) << "reads go to the inner stream without flushing";
        EXPECT_EQ(buffer.Seek(0, TSeekOrigin::Current), 20) << "seeking flushes";
        buffer.Write("!", 1);
    }
    EXPECT_EQ(inner.Bytes(), "abcdefgh0123456789zz!") << "destruction flushes; the inner stream stays";
}
