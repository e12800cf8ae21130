#include "core/store/zlib_pack.h"

#include <libdeflate.h>

#include <new>

namespace zlibpack {

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

constexpr int fastestLevel = 1;

} // namespace

TByteBuffer Pack(std::string_view data, std::size_t prefix)
{
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(fastestLevel));
    if (!compressor)
        throw std::bad_alloc();
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), data.size());
    TByteBuffer out(prefix + bound);
    const std::size_t packed =
        libdeflate_zlib_compress(compressor.get(), data.data(), data.size(), out.Data() + prefix, bound);
    // The bound is enough for any data; nothing packed would mean the library broke its promise.
    if (packed == 0)
        throw std::bad_alloc();
    out.Shrink(prefix + packed);
    return out;
}

TUnpackResult Unpack(std::string_view zdata, std::size_t length, std::size_t limit, TByteBuffer& out)
{
    if (length > limit || !CanGive(zdata.size(), length))
        return TUnpackResult::TooLong;
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor)
        throw std::bad_alloc();
    TByteBuffer buffer(length);
    // Without a place for the actual length libdeflate insists on exactly `length` bytes; the Adler-32
    // trailer is checked as part of the stream.
    const libdeflate_result r =
        libdeflate_zlib_decompress(decompressor.get(), zdata.data(), zdata.size(), buffer.Data(), length, nullptr);
    if (r != LIBDEFLATE_SUCCESS)
        return TUnpackResult::Damaged;
    out = std::move(buffer);
    return TUnpackResult::Ok;
}

} // namespace zlibpack
