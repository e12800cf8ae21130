/*
 * Tests the CRC-32 helpers: the Init, Update and Final sequence in one or several steps, the
 * stream wrapper and the file wrapper.
 */
#include "core/backup/crc32.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

TEST(Crc32, CheckValueInOneOrSeveralSteps)
{
    const std::string text = "123456789";
    std::uint32_t crc;
    CrcInit(crc);
    EXPECT_EQ(crc, 0xFFFFFFFFu);
    CrcUpdate(crc, text.data(), text.size());
    CrcFinal(crc);
    // 0xCBF43926 is the standard CRC-32 check value for "123456789"; splitting the input, even
    // with an empty step between, must give the same result.
    EXPECT_EQ(crc, 0xCBF43926u);

    CrcInit(crc);
    CrcUpdate(crc, text.data(), 4);
    CrcUpdate(crc, text.data() + 4, 0);
    CrcUpdate(crc, text.data() + 4, 5);
    CrcFinal(crc);
    EXPECT_EQ(crc, 0xCBF43926u);
}

TEST(Crc32, StreamIsReadWholeFromItsStartAcrossBlocks)
{
    std::string bytes(100'003, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + (i >> 9));
    std::uint32_t expected;
    CrcInit(expected);
    CrcUpdate(expected, bytes.data(), bytes.size());
    CrcFinal(expected);

    std::istringstream stream(bytes);
    // The stream is left at 5000, yet StreamCrc32 must cover all 100003 bytes, so it seeks back to
    // the start itself, and a second call does the same.
    stream.seekg(5000);
    EXPECT_EQ(StreamCrc32(stream), expected);
    EXPECT_EQ(StreamCrc32(stream), expected) << "a second run starts over";

    std::istringstream empty("");
    // An empty stream gives 0: the final inversion of the untouched initial 0xFFFFFFFF.
    EXPECT_EQ(StreamCrc32(empty), 0u);
}

TEST(Crc32, UnopenableFileThrows)
{
    EXPECT_THROW(FileCrc32("/nonexistent/calcora/file"), std::runtime_error);
}
