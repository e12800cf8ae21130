/*
 * Gathers writes in a fixed array of at least one byte and passes reads straight to the inner
 * stream. Seek flushes first, so the inner stream's position covers every byte written so far.
 */
#include "core/store/buffer_stream.h"

TBufferStream::TBufferStream(TZqStream& inner, std::size_t capacity)
    : inner_(inner), buffer_(new char[capacity ? capacity : 1]), capacity_(capacity ? capacity : 1)
{
}

TBufferStream::~TBufferStream()
{
    try {
        Flush();
    } catch (...) {
    }
}

std::size_t TBufferStream::Read(void* data, std::size_t count) { return inner_.Read(data, count); }

std::size_t TBufferStream::WriteSlow(const void* data, std::size_t count)
{
    if (count == 0)
        return 0;
    if (count > capacity_) {
        Flush();
        return inner_.Write(data, count);
    }
    // Reaching exactly the capacity also flushes, so held_ stays below capacity_; with capacity 8,
    // held 5 and count 3, the 5 bytes go out and held_ ends at 3.
    if (held_ + count >= capacity_)
        Flush();
    std::memcpy(buffer_.get() + held_, data, count);
    held_ += count;
    return count;
}

std::int64_t TBufferStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    Flush();
    return inner_.Seek(offset, origin);
}

void TBufferStream::WriteBuffer()
{
    const std::size_t n = held_;
    // held_ is zeroed before the write, so a throwing WriteAll leaves nothing for the destructor's
    // Flush to send again.
    held_ = 0;
    inner_.WriteAll(buffer_.get(), n);
}

void TBufferStream::Flush()
{
    if (held_ > 0)
        WriteBuffer();
}
