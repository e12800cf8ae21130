#pragma once
// Deflate data of many zero bytes made without ever holding them: one block of zeros compressed with a
// full flush forgets its history, so the same bytes repeated are valid deflate data for as many blocks.

#include <zlib.h>

#include <string>

namespace testing_support {

inline constexpr std::size_t kZeroBlock = 1 << 20;

// Raw deflate data of kZeroBlock zeros ending byte-aligned; repeat it, then end with EmptyFinalBlock().
inline std::string FlushedZeroBlock()
{
    const std::string input(kZeroBlock, '\0');
    z_stream z {};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, kZeroBlock) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = kZeroBlock;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FULL_FLUSH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
}

// A final fixed-code block holding nothing.
inline std::string EmptyFinalBlock() { return std::string("\x03\x00", 2); }

} // namespace testing_support
