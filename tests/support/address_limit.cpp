/*
 * Runs a test body in a forked child, so that a memory limit or a crash stays out of the test
 * process. The child sets RLIMIT_AS unless built under AddressSanitizer, runs the body and sends
 * its text, or the exception it threw, through a pipe. It exits with 0 only when that text is
 * empty. The parent reads the pipe to its end, waits for the child, and turns a signal or a
 * failing exit without text into a message.
 */
#include "support/address_limit.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__; Clang reports it through __has_feature, which is only tested
// where it exists.
#define CALCORA_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CALCORA_UNDER_ASAN 1
#endif
#endif

namespace testing_support {

namespace {

[[noreturn]] void Finish(int fd, const std::string& result)
{
    // write may take fewer bytes than asked, so the loop resumes where it stopped, and a failed
    // write just ends it; _exit then skips atexit handlers and the stdio buffers copied from the
    // parent.
    std::size_t done = 0;
    while (done < result.size()) {
        const ssize_t n = ::write(fd, result.data() + done, result.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::_exit(result.empty() ? 0 : 1);
}

} // namespace

std::string RunWithAddressLimit(std::size_t bytes, const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "no pipe";
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        ::close(fds[0]);
#ifndef CALCORA_UNDER_ASAN
        // Soft and hard limits are both set to bytes.
        const rlimit limit{bytes, bytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            Finish(fds[1], "the address-space limit could not be set");
#else
        (void)bytes;
#endif
        // Finish never returns, so every branch ends the child here and the child never reaches
        // the parent's code below.
        try {
            Finish(fds[1], body());
        } catch (const std::bad_alloc&) {
            Finish(fds[1], "out of memory under the address-space limit");
        } catch (const std::exception& e) {
            Finish(fds[1], std::string("exception: ") + e.what());
        } catch (...) {
            Finish(fds[1], "unknown exception");
        }
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    // The write end was closed in the parent first; otherwise read would never see end of file.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A killed child reports its signal number with any text it sent before.
    if (WIFSIGNALED(status))
        return "the child was killed by signal " + std::to_string(WTERMSIG(status)) + (result.empty() ? "" : ": " + result);
    // A failing exit returns the body's text, or a generic message when there is none.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result.empty() ? "the child failed" : result;
    return result;
}

} // namespace testing_support
