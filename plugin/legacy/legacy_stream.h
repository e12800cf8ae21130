#pragma once
// Bounds-checked reading of a 2002 object stream held in memory: 12-byte tokens, little-endian numbers and
// short texts with their byte counts. Reading past the end throws LegacyReadError.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace impora {

class LegacyReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LegacyStream {
public:
    static constexpr std::size_t kTokenSize = 12;
    // Real trees nest about seven lists deep; the cap keeps a hostile file from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    explicit LegacyStream(std::string_view bytes) : bytes_(bytes) {}
    explicit LegacyStream(std::string&&) = delete; // the stream only looks at the bytes

    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::size_t position() const { return pos_; }

    // A token: its length byte (at most 11 counts) and characters; the padding is skipped.
    std::string token();
    std::int32_t int32();
    double float64();
    // A short text preceded by the int32 count of its bytes (length byte included).
    std::string countedShortText();

    // Nesting of list blocks; enter() throws beyond kMaxDepth.
    void enter();
    void leave() { --depth_; }

private:
    std::string_view take(std::size_t count);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// Keywords of the stream compare without regard to letter case.
bool IsKeyword(std::string_view token, std::string_view keyword);

} // namespace impora
