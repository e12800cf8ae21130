#pragma once
// Finding a quota item by its full number: the number names the quota library that holds it. This is the
// data side of the lookup; texts are code page 936, paths UTF-8.

#include "core/store/save_result.h"

#include <optional>
#include <string>
#include <string_view>

// Which library a full quota number names and the number to look up in it.
struct TDeLibraryRef {
    std::string LibraryName; // code page 936, e.g. "土建2002定额库"
    std::string Number;      // the number inside that library
};

class TDEOb;

// The library file a lookup read, and how its load went.
struct TDeLibraryLoad {
    std::string File; // UTF-8; empty when no library file was read
    TLoadResult Result;
};

class TDefun {
public:
    TDefun() = delete;

    // True when Code is not empty and contains "-".
    static bool IsDashCode(std::string_view Code);

    // With "-": the library of Code's first two characters (compared in upper case), and Code without
    // them; without "-": the library of Code's first character, and the whole Code. Nothing when the
    // key names no library.
    static std::optional<TDeLibraryRef> DeLibraryOf(std::string_view Code);

    // The library's file AppPath + "定额库/" + name + ".Dek" as it exists on disk (its extension found
    // without case), or empty when there is none.
    static std::string DeLibraryFile(const std::string& appPath, std::string_view LibraryName);

    // A whole copy of the quota the full number names, found in its library file below AppPath (loaded for
    // the call and freed again); the caller owns it. Nothing for a number that names no library, a missing
    // library file or a number not in the library. A damaged library file gives nothing too, never an
    // error: `load`, when given, receives the file and its load result so that the caller can tell the user.
    static TDEOb* GetDeByCode(std::string_view Code, TDeLibraryLoad* load = nullptr);
};
