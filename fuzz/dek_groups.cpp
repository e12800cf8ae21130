// A library group file's text on arbitrary bytes: every name read back is one that may become a file name in
// the library folder, and writing the names and reading them again gives the same names.
#include "libraries/logic/dek_groups.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = dekgroups::ParseGroupText(text);
    std::string written;
    for (const std::string& name : names) {
        if (!dekgroups::IsValidLibraryName(name) || name.find_first_of("\r\n") != std::string::npos)
            std::abort();
        written += name + "\r\n";
    }
    if (dekgroups::ParseGroupText(written) != names)
        std::abort();
    return 0;
}
