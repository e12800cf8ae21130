#pragma once
// Reading back a written .xlsx with an independent reader (python3-openpyxl): every cell that holds a value
// or a frame, the column widths and the merged ranges, as lines of text a test can compare.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xlsx_readback {

struct Cell {
    std::string type;         // "n" number, "s" string (openpyxl's data type)
    std::string value;        // str() of the value in Python: 12.5, 1, 砖墙 (UTF-8); empty for a blank
    std::string numberFormat; // "General", "0.00", "@"
    bool framed = false;      // thin lines on all four sides
    bool wrap = false;
    bool bold = false;
};

struct Sheet {
    int maxRow = 0;
    std::map<std::string, Cell> cells;           // by coordinate, "A1"
    std::map<std::string, double> widths;        // by column letter; only columns given a width
    std::vector<std::string> merged;             // "A1:G1"
};

// Nothing when python3 with openpyxl cannot read the file.
std::optional<Sheet> Read(const std::string& path);

} // namespace xlsx_readback
