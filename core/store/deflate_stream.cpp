/*
 * Feeds written bytes through zlib's deflate and writes each piece of output to the inner stream.
 * Finish drains what zlib still holds and ends the zlib stream, and the destructor frees zlib's
 * state whether or not Finish ran.
 */
#include "core/store/deflate_stream.h"

#include "core/store/store_error.h"

#include <zlib.h>

struct TDeflateStream::State {
    z_stream z {};
    unsigned char out[1 << 16];
};

TDeflateStream::TDeflateStream(TZqStream& inner, int level) : state_(std::make_unique<State>()), inner_(inner)
{
    if (deflateInit(&state_->z, level) != Z_OK)
        throw StoreError(TStoreErrorKind::WriteFailed, "Compression error");
}

TDeflateStream::~TDeflateStream() { deflateEnd(&state_->z); }

std::size_t TDeflateStream::Read(void*, std::size_t) { return 0; }

std::int64_t TDeflateStream::Seek(std::int64_t, TSeekOrigin)
{
    throw StoreError(TStoreErrorKind::FileError, "Stream seek error");
}

void TDeflateStream::Pump(int flush)
{
    z_stream& z = state_->z;
    for (;;) {
        z.next_out = state_->out;
        z.avail_out = sizeof state_->out;
        const int r = deflate(&z, flush);
        if (r == Z_STREAM_ERROR)
            throw StoreError(TStoreErrorKind::WriteFailed, "Compression error");
        inner_.WriteAll(state_->out, sizeof state_->out - z.avail_out);
        // Without Z_FINISH, spare output room means deflate has taken all the input it can; with
        // it, only Z_STREAM_END shows that the trailer is out.
        if (flush == Z_FINISH ? r == Z_STREAM_END : z.avail_out != 0)
            return;
    }
}

std::size_t TDeflateStream::Write(const void* data, std::size_t count)
{
    z_stream& z = state_->z;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t left = count;
    while (left > 0) {
        // avail_in is a uInt, so writes longer than 2^30 bytes are fed to zlib in pieces of that
        // size.
        const uInt step = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
        z.next_in = const_cast<unsigned char*>(p);
        z.avail_in = step;
        Pump(Z_NO_FLUSH);
        p += step;
        left -= step;
    }
    // BytesIn counts the uncompressed bytes accepted, not what reached the inner stream.
    bytesIn_ += count;
    return count;
}

void TDeflateStream::Finish()
{
    state_->z.next_in = nullptr;
    state_->z.avail_in = 0;
    Pump(Z_FINISH);
}
