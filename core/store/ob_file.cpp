#include "core/store/ob_file.h"

#include "core/store/store_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <zlib.h>

namespace {

std::int32_t readInt32(std::string_view bytes)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

bool zlibHeaderAt4(std::string_view b)
{
    return static_cast<unsigned char>(b[4]) == 0x78 &&
           (static_cast<unsigned char>(b[5]) == 0x01 || static_cast<unsigned char>(b[5]) == 0x9C);
}

// Inflates into exactly `length` bytes; false when the data end or fail before that.
bool inflateExactly(std::string_view zdata, std::size_t length, std::string& out)
{
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return false;
    // Start from what the data can plausibly give and grow with the output, so that a false length
    // claims no memory.
    std::size_t capacity = std::min<std::size_t>(length, std::max<std::size_t>(1 << 16, zdata.size() * 8));
    out.resize(capacity);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zdata.data()));
    std::size_t inLeft = zdata.size();
    std::size_t produced = 0;
    bool ok = false;
    for (;;) {
        if (produced == out.size()) {
            if (produced == length) {
                ok = true;
                break;
            }
            out.resize(std::min(length, out.size() * 2));
        }
        const uInt inStep = static_cast<uInt>(std::min<std::size_t>(inLeft, 1u << 30));
        z.avail_in = inStep;
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        const uInt outStep = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, 1u << 30));
        z.avail_out = outStep;
        const int r = inflate(&z, Z_NO_FLUSH);
        inLeft -= inStep - z.avail_in;
        produced += outStep - z.avail_out;
        if (produced == length) {
            ok = true;
            break;
        }
        if (r == Z_STREAM_END || (r != Z_OK && r != Z_BUF_ERROR))
            break;
        if (r == Z_BUF_ERROR && z.avail_out != 0)
            break; // input exhausted
    }
    inflateEnd(&z);
    out.resize(produced);
    return ok;
}

} // namespace

int ObFileKindOf(std::string_view b)
{
    if (b.size() < 6)
        return ofkUnpacked;
    if (b[0] == 'P' && b[1] == 'K')
        return ofkPK;
    return zlibHeaderAt4(b) ? ofkPacked : ofkUnpacked;
}

int GetObFileKind(const std::string& fileName)
{
    int fd;
    do
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return ofkUnpacked;
    char head[6];
    std::size_t got = 0;
    while (got < sizeof head) {
        const ssize_t r = ::read(fd, head + got, sizeof head - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    return ObFileKindOf(std::string_view(head, got));
}

std::optional<std::string> UnpackBytes(std::string_view fileBytes)
{
    if (fileBytes.size() < 4)
        return std::nullopt;
    const std::int32_t n = readInt32(fileBytes);
    if (n <= 0)
        return std::nullopt;
    std::string out;
    if (!inflateExactly(fileBytes.substr(4), static_cast<std::size_t>(n), out))
        throw StoreError(TStoreErrorKind::Decompression, "Decompression error: the data do not inflate to their length");
    return out;
}

std::optional<std::string> TokenStreamOf(std::string_view fileBytes)
{
    switch (ObFileKindOf(fileBytes)) {
    case ofkPacked: return UnpackBytes(fileBytes);
    case ofkPK:
        if (zlibHeaderAt4(fileBytes)) {
            const std::int32_t n = readInt32(fileBytes);
            std::string out;
            if (n > 0 && inflateExactly(fileBytes.substr(4), static_cast<std::size_t>(n), out))
                return out;
        }
        return std::string(fileBytes);
    default: return std::string(fileBytes);
    }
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
                     "Cannot create a temporary file in \"" + dir + "\". " + std::strerror(lastError));
}
