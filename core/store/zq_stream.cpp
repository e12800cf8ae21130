/*
 * Implements the store's streams: a growable in-memory buffer with its own position, and a thin
 * wrapper over a POSIX descriptor whose read and write loops live in the io helpers. WriteAll
 * turns any short write into a StoreError. A process-wide hook can make file writes fail as a full
 * disk does.
 */
#include "core/store/zq_stream.h"

#include "core/io/file_descriptor.h"
#include "core/io/system_error_text.h"
#include "core/io/write_failure.h"
#include "core/store/store_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TZqStream::~TZqStream() = default;

void TZqStream::WriteAll(const void* data, std::size_t count)
{
    // errno is cleared first so a stale value from earlier calls is not reported. When no value is
    // set, EIO is reported.
    errno = 0;
    if (Write(data, count) != count)
        throw StoreError(TStoreErrorKind::WriteFailed, "写入失败：" + WriteFailureCause(errno ? errno : EIO));
}

std::size_t TMemoryStream::Read(void* data, std::size_t count)
{
    // At or past the end, Read gives nothing and leaves the position unchanged.
    const std::size_t n = pos_ < bytes_.size() ? std::min(count, bytes_.size() - pos_) : 0;
    if (n)
        std::memcpy(data, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

std::size_t TMemoryStream::Write(const void* data, std::size_t count)
{
    if (count == 0)
        return 0;
    if (pos_ == bytes_.size()) {
        bytes_.append(static_cast<const char*>(data), count);
    } else {
        // A write over the middle may run past the end, and the buffer grows to fit. With size 10
        // and position 8, writing 5 bytes gives size 13.
        if (pos_ + count > bytes_.size())
            bytes_.resize(pos_ + count);
        std::memcpy(bytes_.data() + pos_, data, count);
    }
    pos_ += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = origin == TSeekOrigin::Begin ? 0
                        : origin == TSeekOrigin::Current ? static_cast<std::int64_t>(pos_)
                                                         : static_cast<std::int64_t>(bytes_.size());
    const std::int64_t target = base + offset;
    if (target < 0)
        throw StoreError(TStoreErrorKind::FileError, "文件定位错误");
    // Seeking past the end pads with zero bytes, so size 10 with Seek(5, End) gives size and
    // position 15. A negative target throws instead.
    if (static_cast<std::size_t>(target) > bytes_.size())
        bytes_.resize(static_cast<std::size_t>(target));
    pos_ = static_cast<std::size_t>(target);
    return target;
}

namespace {

TFileStream::WriteFault& writeFault()
{
    static TFileStream::WriteFault fault;
    return fault;
}

} // namespace

void TFileStream::SetWriteFault(WriteFault fault) { writeFault() = std::move(fault); }

TFileStream::TFileStream(const std::string& path, Mode mode)
{
    // Without O_CREAT, ReadWriteExisting fails on a missing file.
    const int flags = (mode == Mode::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    do
        fd_ = ::open(path.c_str(), flags);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        throw StoreError(TStoreErrorKind::FileError, "无法打开文件：" + SystemErrorText(errno));
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t TFileStream::Read(void* data, std::size_t count)
{
    return ReadFully(fd_, data, count);
}

std::size_t TFileStream::Write(const void* data, std::size_t count)
{
    if (writeFault() && writeFault()(count)) {
        // Returning 0 makes WriteAll raise WriteFailed with the no-space cause.
        errno = ENOSPC; // what a disk without room gives
        return 0;
    }
    return WriteFully(fd_, data, count);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::Begin ? SEEK_SET : origin == TSeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (r < 0)
        throw StoreError(TStoreErrorKind::FileError, "文件定位错误");
    return r;
}

std::int64_t TFileStream::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw StoreError(TStoreErrorKind::FileError, "无法读取文件大小：" + SystemErrorText(errno));
    return st.st_size;
}

void TFileStream::Sync()
{
    if (::fsync(fd_) != 0)
        throw StoreError(TStoreErrorKind::WriteFailed, "写入失败：" + WriteFailureCause(errno));
}

void TFileStream::Close()
{
    const int fd = fd_;
    // fd_ is cleared before close, so the destructor never closes the descriptor a second time,
    // even when close fails.
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0)
        throw StoreError(TStoreErrorKind::WriteFailed, "写入失败：" + WriteFailureCause(errno));
}
