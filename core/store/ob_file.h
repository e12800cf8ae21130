#pragma once
// The container of object-store files: packed (int32 length of the token stream, then its zlib stream)
// or unpacked (the token stream itself), and the temporary files of a save.

#include "core/store/zlib_pack.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The largest token stream and file the store reads or writes: room for several million items, far below
// what a machine has. Longer claims are damage.
inline constexpr std::size_t MaxTokenStreamBytes = std::size_t {512} << 20;
inline constexpr std::size_t MaxObFileBytes = MaxTokenStreamBytes;

// Kinds by the first six bytes: 0 unpacked, 1 packed, 2 begins with "PK".
enum TObFileKind { ofkUnpacked = 0, ofkPacked = 1, ofkPK = 2 };

int ObFileKindOf(std::string_view firstBytes);
// 0 as well for a file shorter than six bytes, one that cannot be opened or one that is no regular file.
int GetObFileKind(const std::string& fileName);

// The token stream of a packed file: its zlib data inflated to exactly the stated length, into `storage`.
// Nothing when the stated length is not positive; StoreError (Decompression) when the length is beyond
// MaxTokenStreamBytes or beyond what the data can give (refused before anything is allocated), or when the
// data are damaged, fail their checksum or do not inflate to exactly that length.
std::optional<std::string_view> UnpackBytes(std::string_view fileBytes, TByteBuffer& storage);

// The token stream of a file's bytes by their kind: inflated into `storage`, or the bytes themselves. A
// "PK" file counts as packed only when it has a zlib header at bytes 4-5 and inflates to exactly its
// stated length. Nothing for a packed file whose stated length is not positive.
std::optional<std::string_view> TokenStreamOf(std::string_view fileBytes, TByteBuffer& storage);

// The packed file of a token stream: its int32 length, then its zlib stream at the fastest level.
TByteBuffer PackTokenStream(std::string_view tokens);

// Creates a new empty file with a unique name in the folder (UTF-8), named from the first three letters
// of the prefix, and returns its path; StoreError (FileError) when none can be created.
std::string MakeTempFileName(const std::string& folder, std::string_view prefix);

// The length that makes the first two bytes of a packed file "PK": a token stream of such a length is
// padded by one byte so that no file the system writes begins with "PK".
constexpr bool LengthLooksLikePK(std::uint64_t n) { return (n & 0xFFFFu) == 0x4B50u; }
