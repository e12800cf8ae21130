/*
 * Reads the fixed parts of a legacy stream from a borrowed byte view. take() is the single bounds
 * check: every reader goes through it and throws LegacyReadError on a short stream. A depth
 * counter limits how deeply list blocks may nest.
 */
#include "plugin/legacy/legacy_stream.h"

#include "core/text/cp936.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace impora {

std::string_view LegacyStream::take(std::size_t count)
{
    // The count is compared with the bytes left rather than computed as pos_ + count, so a huge
    // count from damaged data cannot wrap around and pass.
    if (count > bytes_.size() - std::min(pos_, bytes_.size()))
        throw LegacyReadError("the stream ends early");
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
}

std::string LegacyStream::token()
{
    const std::string_view raw = take(kTokenSize);
    // The first byte counts the characters, clamped to 11. A damaged byte such as 200 still yields
    // only the 11 bytes that follow, and all 12 bytes are consumed either way.
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(raw[0]), kTokenSize - 1);
    return std::string(raw.substr(1, length));
}

std::int32_t LegacyStream::int32()
{
    const std::string_view raw = take(4);
    std::uint32_t value = 0;
    // Little-endian: the bytes 01 00 00 00 read as 1, built from the last byte down.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

double LegacyStream::float64()
{
    const std::string_view raw = take(8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
    return std::bit_cast<double>(bits);
}

std::string LegacyStream::countedShortText()
{
    const std::int32_t count = int32();
    if (count < 0)
        throw LegacyReadError("a negative text length");
    const std::string_view raw = take(static_cast<std::size_t>(count));
    if (raw.empty())
        return {};
    // The length byte rules; it never reaches beyond the bytes the count gave.
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(raw[0]), raw.size() - 1);
    return std::string(raw.substr(1, length));
}

void LegacyStream::enter()
{
    // DepthGuard calls this and its destructor calls leave(). Throwing before the increment leaves
    // depth_ unchanged, since the guard's destructor never runs.
    if (depth_ >= kMaxDepth)
        throw LegacyReadError("lists nested too deeply");
    ++depth_;
}

bool IsKeyword(std::string_view token, std::string_view keyword)
{
    return cp936::sameTextAscii(token, keyword);
}

} // namespace impora
