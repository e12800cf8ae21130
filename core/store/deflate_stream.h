#pragma once
// A write-only stream that deflates what it is given (zlib format) into another stream, which it does not
// own. Finish ends the zlib stream; until then the output is incomplete.

#include "core/store/zq_stream.h"

#include <cstdint>
#include <memory>

class TDeflateStream final : public TZqStream {
public:
    TDeflateStream(TZqStream& inner, int level);
    ~TDeflateStream() override;
    TDeflateStream(const TDeflateStream&) = delete;
    TDeflateStream& operator=(const TDeflateStream&) = delete;

    std::size_t Read(void* data, std::size_t count) override; // not readable: 0
    std::size_t Write(const void* data, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override; // StoreError: not seekable
    void Finish(); // StoreError (WriteFailed) when the inner stream fails

    std::uint64_t BytesIn() const { return bytesIn_; }

private:
    void Pump(int flush);

    struct State;
    std::unique_ptr<State> state_;
    TZqStream& inner_;
    std::uint64_t bytesIn_ = 0;
};
