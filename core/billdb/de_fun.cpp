/*
 * Turns a full quota number into a library name and an in-library number, finds that library's
 * file below the program folder, loads it for one lookup and returns a copy of the quota. A number
 * containing "-" takes its library from its first two bytes through DashLibraryOfCode; any other
 * number takes it from its first byte through kPlainLibraries and keeps the whole number.
 */
#include "core/billdb/de_fun.h"

#include "core/globals/global_var.h"
#include "core/model/lib_codes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace {

struct KeyedLibrary {
    const char* key;
    const char* name; // UTF-8 source literal
};

// Each key is a single byte, and a name is passed through cp936::gbk only when its key is looked
// up.
constexpr std::array<KeyedLibrary, 5> kPlainLibraries{{
    {"1", "土建2005定额库"},
    {"2", "装饰2005定额库"},
    {"3", "安装2005定额库"},
    {"4", "市政2005定额库"},
    {"5", "园林2005定额库"},
}};

std::optional<std::string> plainLibraryFor(std::string_view key)
{
    for (const auto& entry : kPlainLibraries)
        if (key == entry.key)
            return cp936::gbk(entry.name);
    return std::nullopt;
}

} // namespace

bool TDefun::IsDashCode(std::string_view Code)
{
    // "-" is never the second byte of a double-byte character, so a byte search is enough.
    return !Code.empty() && Code.find('-') != std::string_view::npos;
}

std::optional<TDeLibraryRef> TDefun::DeLibraryOf(std::string_view Code)
{
    if (IsDashCode(Code)) {
        // Only "-" on its own reaches this: it has no two-byte key.
        if (Code.size() < 2)
            return std::nullopt;
        std::string name = DashLibraryOfCode(Code.substr(0, 2));
        if (name.empty())
            return std::nullopt;
        return TDeLibraryRef{std::move(name), std::string(Code.substr(2))};
    }
    if (Code.empty())
        return std::nullopt;
    auto name = plainLibraryFor(Code.substr(0, 1));
    if (!name)
        return std::nullopt;
    // e.g. "1001": key "1" names the first library, and "1001" is looked up whole.
    return TDeLibraryRef{std::move(*name), std::string(Code)};
}

std::string TDefun::DeLibraryFile(const std::string& appPath, std::string_view LibraryName)
{
    const auto name = cp936::toUtf8(LibraryName);
    if (!name)
        return {};
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(appPath + "定额库");
    // Libraries are written as ".Dek" and have been copied in as ".dek": either spelling is the file.
    const std::string wanted = *name + ".dek";
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop, which gives an empty result;
    // otherwise the first matching regular file wins.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (cp936::sameUtf8NameNoCase(file, wanted) && it->is_regular_file(ec))
            return it->path().string();
    }
    return {};
}

TDEOb* TDefun::GetDeByCode(std::string_view Code, TDeLibraryLoad* load)
{
    const auto ref = DeLibraryOf(Code);
    if (!ref)
        return nullptr;
    const std::string file = DeLibraryFile(AppPath, ref->LibraryName);
    if (file.empty())
        return nullptr;
    TSectionList library;
    TLoadResult result = library.LoadFromFile(file, false);
    // Loaded is read before result is moved into *load, and *load is filled even when the load
    // failed so that the caller can report it.
    const bool loaded = result.Loaded;
    if (load)
        *load = {file, std::move(result)};
    if (!loaded)
        return nullptr;
    const TDEOb* found = library.FindDe(ref->Number, ref->LibraryName);
    if (!found)
        return nullptr;
    // The library is local and is freed on return, so the quota has to be copied out of it.
    return dynamic_cast<TDEOb*>(found->CopySelf());
}
