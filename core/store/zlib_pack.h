#pragma once
// Whole-buffer compression in the zlib format (RFC 1950: header, deflate data, Adler-32 trailer). Packing
// is at the fastest level, so packed data begin with 78 01; any zlib stream unpacks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Bytes owned by one buffer, left uninitialised when allocated (the writer fills every byte).
class TByteBuffer {
public:
    TByteBuffer() = default;
    explicit TByteBuffer(std::size_t size) : data_(new char[size ? size : 1]), size_(size) {}

    char* Data() { return data_.get(); }
    std::size_t Size() const { return size_; }
    std::string_view View() const { return {data_.get(), size_}; }
    void Shrink(std::size_t size) { size_ = size < size_ ? size : size_; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

namespace zlibpack {

// No deflate data give more than this many bytes per byte of their own.
inline constexpr std::uint64_t MaxExpansion = 1032;

// True when `compressedSize` bytes of zlib data can inflate to `length` bytes at all.
constexpr bool CanGive(std::size_t compressedSize, std::uint64_t length)
{
    return length <= static_cast<std::uint64_t>(compressedSize) * MaxExpansion;
}

// The zlib stream of data at the fastest level, after `prefix` bytes left for the caller (uninitialised).
TByteBuffer Pack(std::string_view data, std::size_t prefix);

enum class TUnpackResult { Ok, Damaged, TooLong };
// Inflates zdata into out, which must come out exactly `length` bytes long. TooLong, with nothing
// allocated, when the length is more than `limit` or more than the data can give; Damaged when the data
// are no zlib stream, fail their checksum, end early or give another length.
TUnpackResult Unpack(std::string_view zdata, std::size_t length, std::size_t limit, TByteBuffer& out);

} // namespace zlibpack
