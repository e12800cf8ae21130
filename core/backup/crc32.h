#pragma once
// CRC-32 as zlib and IEEE 802.3 define it (reflected, polynomial 0xEDB88320, start all ones, result
// complemented), in the three steps a caller can feed block by block.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

void CrcInit(std::uint32_t& crc);
void CrcUpdate(std::uint32_t& crc, const void* bytes, std::size_t count);
void CrcFinal(std::uint32_t& crc);

// CRC of the stream's whole content, read from its start in blocks of 32 KB; a read error throws
// std::runtime_error.
std::uint32_t StreamCrc32(std::istream& stream);

// CRC of a file's content (UTF-8 path); a file that cannot be opened or read throws std::runtime_error.
std::uint32_t FileCrc32(const std::string& fileName);
