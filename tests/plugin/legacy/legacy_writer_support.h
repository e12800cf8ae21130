#pragma once
// Test-only writer of 2002 object streams and legacy archives, for fixtures made in code.

#include "plugin/legacy/zq_base.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace impora::testing {

// Builds a stream piece by piece, for cases a well-formed writer never makes.
class StreamBuilder {
public:
    StreamBuilder& token(std::string_view text);
    StreamBuilder& int32(std::int32_t value);
    StreamBuilder& float64(double value);
    StreamBuilder& counted(std::string_view text); // int32 byte count, length byte, characters
    StreamBuilder& raw(std::string_view bytes);

    // Typed values with their codes.
    StreamBuilder& text(std::string_view value); // pieces of at most 255 bytes, then "True"
    StreamBuilder& textPieces(std::initializer_list<std::string_view> pieces);
    StreamBuilder& ordinal(std::int32_t value);
    StreamBuilder& real(double value);
    StreamBuilder& enumName(std::string_view name);
    StreamBuilder& nilList(std::string_view owner);
    StreamBuilder& listHead(std::string_view owner, std::string_view itemClass); // a nested block follows
    // "BeginHead", item class, "BFieldName", fields, "EFieldName", "ychild".
    StreamBuilder& blockHead(std::string_view itemClass, std::initializer_list<std::string_view> fields);

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The whole list with everything below it, one field table per list taken from its first item's class.
std::string WriteLegacyList(const TZqBase& list);

// int32 length and the zlib stream at the fastest level.
std::string Pack(std::string_view stream);

void WriteFile(const std::string& path, std::string_view bytes);

struct ZipEntry {
    std::string name; // raw bytes of the name
    std::string data;
    bool utf8 = false; // flagged UTF-8; otherwise stored unflagged (code page 936 bytes as they are)
    bool stored = false; // no compression
};

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// An archive of one deflated entry of `zeros` zero bytes (a multiple of 1 MB), made without ever holding
// them: its data repeat one flushed deflate block.
void WriteZeroZip(const std::string& path, const std::string& entryName, std::uint64_t zeros);

} // namespace impora::testing
