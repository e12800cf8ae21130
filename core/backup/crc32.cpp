/*
 * Computes CRC-32 with zlib's crc32_z, holding the register uncomplemented between the Init,
 * Update and Final steps. Whole streams and files are read block by block through these steps.
 */
#include "core/backup/crc32.h"

#include <fstream>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {
constexpr std::size_t kBlockSize = 32768;
}

void CrcInit(std::uint32_t& crc) { crc = 0xFFFFFFFFu; }

// zlib keeps the register complemented between calls; this crc is the raw register.
void CrcUpdate(std::uint32_t& crc, const void* bytes, std::size_t count)
{
    // Complementing before and after the call turns the raw register into zlib's running value and
    // back.
    crc = ~static_cast<std::uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, static_cast<const Bytef*>(bytes), count));
}

void CrcFinal(std::uint32_t& crc) { crc = ~crc; }

std::uint32_t StreamCrc32(std::istream& stream)
{
    // clear() drops eof or fail flags left by earlier reads, which would otherwise make the seek
    // to the start fail.
    stream.clear();
    stream.seekg(0);
    std::vector<char> buffer(kBlockSize);
    std::uint32_t crc;
    CrcInit(crc);
    for (;;) {
        stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = stream.gcount();
        if (got <= 0)
            break;
        CrcUpdate(crc, buffer.data(), static_cast<std::size_t>(got));
    }
    // Only badbit means a read error; the last short read sets eof and fail, which is expected.
    if (stream.bad())
        throw std::runtime_error("计算校验和时读取文件出错");
    CrcFinal(crc);
    return crc;
}

std::uint32_t FileCrc32(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("无法打开文件：" + fileName);
    return StreamCrc32(in);
}
