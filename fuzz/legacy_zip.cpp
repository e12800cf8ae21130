// The archive path of an import: arbitrary bytes as a legacy archive, extracted into a fresh folder,
// its project tree read and converted.

#include "plugin/legacy/legacy_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct FuzzFolder {
    std::string path;
    FuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "legacy-zip-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    ~FuzzFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzFolder folder;
    if (folder.path.empty())
        return 0;
    const std::string archive = folder.path + "/p.vmk";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string temp = folder.path + "/Temp";
    impora::ImportLegacyArchive(archive, temp);
    // Each import removes its own extraction folder; anything left is a fault.
    std::error_code ec;
    if (!std::filesystem::is_empty(temp, ec) && !ec)
        std::abort();
    return 0;
}
