#pragma once
// Runs a piece of a test in a child process whose address space is limited, so that an input that would make
// the code under test allocate without bound fails there (and cannot take the machine's memory) instead of
// merely running slowly. Under AddressSanitizer, whose shadow memory alone needs terabytes of address
// space, the child runs without the limit.

#include <cstddef>
#include <functional>
#include <string>

namespace testing_support {

inline constexpr std::size_t kHostileAddressLimit = std::size_t{512} << 20;

// "" when body returned "" and the child ended normally; otherwise what body returned or how the child died
// (an exception, running out of memory, a signal).
std::string RunWithAddressLimit(std::size_t bytes, const std::function<std::string()>& body);

} // namespace testing_support
