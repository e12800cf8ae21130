#pragma once
// An open POSIX file descriptor that closes itself, and a write that finishes or fails as a whole.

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

// Writes all of bytes, going on after interrupted or partial writes; false on an error.
bool WriteAll(int fd, std::string_view bytes);
