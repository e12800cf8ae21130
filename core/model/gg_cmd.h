#pragma once
// The command record handed to a callback that walks every item of a project or part. The walkers read only
// Stop; the expression wizard fills and reads the rest.

#include <cstdint>
#include <functional>
#include <string>

class TGGOb;

struct TGGCMD {
    std::int32_t CmdKind = 0;
    // 0 location (Part), 1 name (Mc), 2 expression (Jss), 3 unit (DW); any other value selects no field.
    std::int32_t FieldIndex = 0;
    std::string Text;       // to add, to remove or to look for (code page 936)
    std::string NewText;    // the replacement
    std::string Correction; // unit conversion: an operator character and a number, e.g. "÷" "100"; empty: none
    bool Ask = false;       // ask before changing each item
    bool Stop = false;      // set by a callback to end the walk
};

// A per-item callback: it may change the item and the record, and may even delete items of the walked list.
using TGGOprProc = std::function<void(TGGOb& item, TGGCMD& cmd)>;
