#pragma once
// Byte streams of the store: an abstract stream, one over memory and one over a file descriptor.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

enum class TSeekOrigin { Begin, Current, End };

class TZqStream {
public:
    virtual ~TZqStream();
    // Counts actually read or written; a short count means the end or a failure.
    virtual std::size_t Read(void* data, std::size_t count) = 0;
    virtual std::size_t Write(const void* data, std::size_t count) = 0;
    // The new position; StoreError (FileError) when the stream cannot seek there.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    // Writes all bytes or raises StoreError (WriteFailed).
    void WriteAll(const void* data, std::size_t count);
};

class TMemoryStream final : public TZqStream {
public:
    std::size_t Read(void* data, std::size_t count) override;
    std::size_t Write(const void* data, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { pos_ = 0; return std::move(bytes_); }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};

// A file opened by path (UTF-8). Errors opening it raise StoreError (FileError).
class TFileStream final : public TZqStream {
public:
    enum class Mode { Read, ReadWriteExisting };
    TFileStream(const std::string& path, Mode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    std::size_t Read(void* data, std::size_t count) override;
    std::size_t Write(const void* data, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

    std::int64_t Size() const;
    void Sync();  // forces the written bytes to the disk; StoreError (WriteFailed) on failure
    void Close(); // StoreError (WriteFailed) when closing reports a failure
    int Handle() const { return fd_; }

    // Test seam: while set, every Write asks it first and fails (writes nothing) as a full disk does when it
    // answers true.
    using WriteFault = std::function<bool(std::size_t count)>;
    static void SetWriteFault(WriteFault fault);

private:
    int fd_ = -1;
};
