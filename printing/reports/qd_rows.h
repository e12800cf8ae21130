#pragma once
// The rows of the item list: per part the items that are not detail rows, ordered by their sort key, each
// with its location, quota number, name, quantity, unit and its serial in the report. With every part
// printed a separator row naming the part comes before its items; it has no serial.

#include "printing/reports/print_row.h"

#include <string>
#include <vector>

class TAppList;

namespace printrows {

// Fields of an item-list row, counted from 1. The serial comes last: the layout's five fields come first.
enum QdField : int { kQdBw = 1, kQdDebh, kQdGg, kQdSl, kQdDw, kQdXh };

// The parts a report covers: every part (with separator rows) or one.
struct PartChoice {
    bool all = true;
    int part = 0; // index of the part when not all
    bool covers(int index) const { return all || index == part; }
};

// Refreshes the row types of the parts it reads. quotaDirect splits the name at its bar into number and name.
PrintRows BuildQdRows(TAppList* project, PartChoice choice, bool quotaDirect, const std::string& resFormat);

} // namespace printrows
