#pragma once
// The outcomes of saving a list to a file (saved, or why not) and of loading one (loaded, and whether whole).

#include "core/store/store_error.h"

#include <string>

struct TSaveResult {
    bool Saved = false;
    TStoreErrorKind Kind = TStoreErrorKind::FileError; // when not saved
    std::string Reason;                                // when not saved: UTF-8 text for the user or a log

    static TSaveResult Ok() { return {true, TStoreErrorKind::FileError, {}}; }
    static TSaveResult Failed(TStoreErrorKind kind, std::string reason) { return {false, kind, std::move(reason)}; }

    // Reads as the plain saved/not-saved answer in a condition: `if (!list.SaveToFile(...))`.
    explicit operator bool() const { return Saved; }
};

struct TLoadResult {
    bool Loaded = false;
    bool Partial = false; // loaded, but a list ended before its declared item count: data may be lost
    bool Refused = false; // not loaded because its password was not given: not a fault of the file
    TStoreErrorKind Kind = TStoreErrorKind::Missing; // when not loaded
    std::string Reason;                              // when not loaded: UTF-8 text for the user or a log

    static TLoadResult Failed(TStoreErrorKind kind, std::string reason)
    {
        return {false, false, false, kind, std::move(reason)};
    }

    // Not loaded for a fault of the file (damaged data, unreadable or not inflating): what a caller tells
    // the user. A missing file, a refused password and a file the format turns away silently are not.
    bool Damaged() const
    {
        return !Loaded && Kind != TStoreErrorKind::Missing && Kind != TStoreErrorKind::Rejected;
    }

    // Reads as the plain loaded/not-loaded answer in a condition: `if (!list.LoadFromFile(...))`.
    explicit operator bool() const { return Loaded; }
};
