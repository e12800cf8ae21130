#pragma once
// The outcome of saving a list to a file: saved, or why not.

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
