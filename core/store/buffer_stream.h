#pragma once
// TBufferStream: gathers the many small writes of the token writer into large writes to another stream
// (which it does not own). Reads go to the inner stream directly, without flushing.

#include "core/store/zq_stream.h"

#include <cstring>
#include <memory>

class TBufferStream final : public TZqStream {
public:
    TBufferStream(TZqStream& inner, std::size_t capacity);
    ~TBufferStream() override; // flushes; a failure there is lost, so callers Flush first

    std::size_t Read(void* data, std::size_t count) override;
    // Appends to the buffer; the held bytes go out first when the buffer would fill, and a write larger
    // than the capacity goes straight to the inner stream (its count returned).
    std::size_t Write(const void* data, std::size_t count) override
    {
        if (count != 0 && count < capacity_ - held_) {
            std::memcpy(buffer_.get() + held_, data, count);
            held_ += count;
            return count;
        }
        return WriteSlow(data, count);
    }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override; // flushes first
    void WriteBuffer(); // writes the held bytes to the inner stream; StoreError (WriteFailed) when short
    void Flush();       // WriteBuffer when bytes are held; empties the buffer

    std::size_t Held() const { return held_; }

private:
    std::size_t WriteSlow(const void* data, std::size_t count);

    TZqStream& inner_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t held_ = 0;
};
