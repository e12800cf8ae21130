#include "core/io/file_descriptor.h"

#include <cerrno>
#include <unistd.h>

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileDescriptor::close()
{
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
}

namespace {

// Calls move (one read or write of the rest) until count bytes have gone, a call moves nothing or fails; a
// call that a signal interrupted is made again.
template <class Byte, class Move>
std::size_t moveFully(Byte* data, std::size_t count, Move move)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = move(data + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace

std::size_t ReadFully(int fd, void* data, std::size_t count)
{
    return moveFully(static_cast<char*>(data), count, [fd](char* at, std::size_t n) { return ::read(fd, at, n); });
}

std::size_t WriteFully(int fd, const void* data, std::size_t count)
{
    return moveFully(static_cast<const char*>(data), count,
                     [fd](const char* at, std::size_t n) { return ::write(fd, at, n); });
}

bool WriteAll(int fd, std::string_view bytes)
{
    return WriteFully(fd, bytes.data(), bytes.size()) == bytes.size();
}
