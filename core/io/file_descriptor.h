#pragma once
// An open POSIX file descriptor that closes itself, and reads and writes that go on until all is moved.

#include <cstddef>
#include <string_view>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Closes now and says whether that worked (a late write error shows here).
    bool close();
    // Gives the descriptor up without closing it.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads until count bytes are in, the file ends or a read fails, going on after interrupted or partial
// reads; the bytes read.
std::size_t ReadFully(int fd, void* data, std::size_t count);
// Writes until count bytes are out or a write fails or writes nothing, going on after interrupted or partial
// writes; the bytes written. errno tells why a shorter count stopped where the write failed.
std::size_t WriteFully(int fd, const void* data, std::size_t count);
// Writes all of bytes, going on after interrupted or partial writes; false on an error.
bool WriteAll(int fd, std::string_view bytes);
