#pragma once
// The container of object-store files: packed (int32 length of the token stream, then its zlib stream)
// or unpacked (the token stream itself), and the temporary files of a save.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Kinds by the first six bytes: 0 unpacked, 1 packed, 2 begins with "PK".
enum TObFileKind { ofkUnpacked = 0, ofkPacked = 1, ofkPK = 2 };

int ObFileKindOf(std::string_view firstBytes);
// 0 as well for a file shorter than six bytes or one that cannot be opened.
int GetObFileKind(const std::string& fileName);

// The token stream of a packed file: its zlib data inflated to exactly the stated length. Nothing when the
// stated length is not positive; StoreError (Decompression) when the data do not inflate to that length.
// The buffer grows with what inflates, never by the stated length alone.
std::optional<std::string> UnpackBytes(std::string_view fileBytes);

// The token stream of a file's bytes by their kind. A "PK" file counts as packed only when it has a zlib
// header at bytes 4-5 and inflates to exactly its stated length. Nothing for a packed file whose stated
// length is not positive.
std::optional<std::string> TokenStreamOf(std::string_view fileBytes);

// Creates a new empty file with a unique name in the folder (UTF-8), named from the first three letters
// of the prefix, and returns its path; StoreError (FileError) when none can be created.
std::string MakeTempFileName(const std::string& folder, std::string_view prefix);

// The length that makes the first two bytes of a packed file "PK": a token stream of such a length is
// padded by one byte so that no file the system writes begins with "PK".
constexpr bool LengthLooksLikePK(std::uint64_t n) { return (n & 0xFFFFu) == 0x4B50u; }
