/*
 * Recognises, unpacks and packs object-store files, and creates temporary files. A file's kind
 * comes from its first six bytes: "PK" is checked first, then a zlib header at bytes 4-5 means
 * packed, and anything else, or fewer than six bytes, means unpacked. TokenStreamOf routes by
 * kind. Packed data go through UnpackBytes, which reads the little-endian length at bytes 0-3 and
 * inflates the rest into the caller's buffer. PackTokenStream writes that same layout.
 */
#include "core/store/ob_file.h"

#include "core/io/file_descriptor.h"
#include "core/io/file_io.h"
#include "core/io/write_failure.h"
#include "core/store/store_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

// Little-endian whatever the host: bytes 10 00 00 00 give 16, and FF FF FF FF give -1 after the
// cast, which UnpackBytes turns away as no length.
std::int32_t readInt32(std::string_view bytes)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// Reads bytes 4 and 5 unchecked. Every caller reaches it only with six or more bytes, which
// ObFileKindOf ensures before it returns any kind but unpacked.
bool zlibHeaderAt4(std::string_view b)
{
    return static_cast<unsigned char>(b[4]) == 0x78 &&
           (static_cast<unsigned char>(b[5]) == 0x01 || static_cast<unsigned char>(b[5]) == 0x9C);
}

// The text says in Chinese what was wrong: a load gives it to the user as it is.
[[noreturn]] void damaged(const std::string& why)
{
    throw StoreError(TStoreErrorKind::Decompression, "压缩数据无法解压：" + why);
}

} // namespace

int ObFileKindOf(std::string_view b)
{
    if (b.size() < 6)
        return ofkUnpacked;
    // A "PK" start wins over a zlib header, so such a file is only tried as packed by
    // TokenStreamOf.
    if (b[0] == 'P' && b[1] == 'K')
        return ofkPK;
    return zlibHeaderAt4(b) ? ofkPacked : ofkUnpacked;
}

int GetObFileKind(const std::string& fileName)
{
    const FileDescriptor fd(OpenRegularFile(fileName));
    if (!fd.isOpen())
        return ofkUnpacked;
    char head[6];
    const std::size_t got = ReadFully(fd.get(), head, sizeof head);
    return ObFileKindOf(std::string_view(head, got));
}

std::optional<std::string_view> UnpackBytes(std::string_view fileBytes, TByteBuffer& storage)
{
    if (fileBytes.size() < 4)
        return std::nullopt;
    const std::int32_t n = readInt32(fileBytes);
    if (n <= 0)
        return std::nullopt;
    const auto length = static_cast<std::size_t>(n);
    // Only the sign of the length is checked here. Its size against the limit and against the data
    // is left to zlibpack::Unpack, and a TooLong result is told apart by comparing with
    // MaxTokenStreamBytes.
    switch (zlibpack::Unpack(fileBytes.substr(4), length, MaxTokenStreamBytes, storage)) {
    case zlibpack::TUnpackResult::Ok: return storage.View();
    case zlibpack::TUnpackResult::TooLong:
        damaged(length > MaxTokenStreamBytes
                    ? "文件声明的数据长度（" + std::to_string(length) + " 字节）超出本程序能读取的大小，文件已损坏。"
                    : "文件声明的数据长度（" + std::to_string(length) + " 字节）大于压缩数据所能给出的，文件已损坏或被截断。");
    case zlibpack::TUnpackResult::Damaged: break;
    }
    damaged("数据已损坏，或解压后不是声明的长度，文件已损坏或被截断。");
}

std::optional<std::string_view> TokenStreamOf(std::string_view fileBytes, TByteBuffer& storage)
{
    switch (ObFileKindOf(fileBytes)) {
    case ofkPacked: return UnpackBytes(fileBytes, storage);
    case ofkPK:
        // Any result but Ok, or a length that is zero or negative, falls back to the raw bytes
        // instead of raising an error, unlike the packed path.
        if (zlibHeaderAt4(fileBytes)) {
            const std::int32_t n = readInt32(fileBytes);
            if (n > 0 && zlibpack::Unpack(fileBytes.substr(4), static_cast<std::size_t>(n), MaxTokenStreamBytes,
                                          storage) == zlibpack::TUnpackResult::Ok)
                return storage.View();
        }
        return fileBytes;
    default: return fileBytes;
    }
}

TByteBuffer PackTokenStream(std::string_view tokens)
{
    if (tokens.size() > MaxTokenStreamBytes)
        throw StoreError(TStoreErrorKind::WriteFailed, "数据无法写成文件：数据太多");
    // The first four bytes of the buffer receive the length, low byte first. A length of 0x12345
    // gives 45 23 01 00, the order readInt32 reads back.
    TByteBuffer file = zlibpack::Pack(tokens, 4);
    const auto n = static_cast<std::uint32_t>(tokens.size());
    for (std::size_t i = 0; i < 4; ++i)
        file.Data()[i] = static_cast<char>((n >> (8 * i)) & 0xFFu);
    return file;
}

std::string MakeTempFileName(const std::string& folder, std::string_view prefix)
{
    std::string dir = folder.empty() ? std::string(".") : folder;
    if (dir.back() != '/')
        dir += '/';
    const std::string stem(prefix.substr(0, 3));
    std::random_device seed;
    std::mt19937 random(seed());
    int lastError = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[16];
        std::snprintf(unique, sizeof unique, "%04X", static_cast<unsigned>(random() & 0xFFFF));
        const std::string path = dir + stem + unique + ".tmp";
        // O_EXCL makes creation fail on an existing name instead of reusing it. Only a taken name
        // or an interrupted call earns another try; the file made is closed at once and stays on
        // disk, empty.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        lastError = errno;
        if (errno != EEXIST && errno != EINTR)
            break;
    }
    throw StoreError(TStoreErrorKind::FileError,
                     "无法在“" + dir + "”中建立临时文件：" + WriteFailureCause(lastError));
}
