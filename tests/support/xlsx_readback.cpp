/*
 * Reads an .xlsx back by running a Python script with openpyxl through a shell pipe, then parses
 * its output into a Sheet. The script prints one line per fact: the maximum row, each custom
 * column width, each merged range, and each cell that holds a value or has thin lines on all four
 * sides. Fields are joined by the byte 0x1F. Read splits each line, checks its tag and field
 * count, and fills the matching map or list. A failure to start, a nonzero exit or a death by
 * signal gives nothing.
 */
#include "support/xlsx_readback.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace xlsx_readback {

namespace {

// One line per fact, fields split by a unit separator so that texts may hold any printable character.
constexpr const char* kScript = R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
S = '\x1f'
print('max' + S + str(ws.max_row))
for letter, dim in ws.column_dimensions.items():
    if dim.customWidth:
        print('width' + S + letter + S + repr(float(dim.width)))
for rng in ws.merged_cells.ranges:
    print('merged' + S + str(rng))
for row in ws.iter_rows():
    for c in row:
        b = c.border
        framed = all(s is not None and s.style == 'thin' for s in (b.left, b.right, b.top, b.bottom))
        if c.value is None and not framed:
            continue
        value = '' if c.value is None else str(c.value).replace('\n', '\\n')
        print('cell' + S + c.coordinate + S + c.data_type + S + value + S + c.number_format + S +
              str(int(framed)) + S + str(int(bool(c.alignment.wrap_text))) + S + str(int(bool(c.font.b))))
)PY";

// An empty field between two separators stays as an empty string, so a blank value still yields
// eight fields; a text that holds 0x1F yields more fields, and Read ignores that line.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\x1f'))
        fields.push_back(field);
    return fields;
}

// Single-quotes text for the shell, with each embedded quote written as '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

} // namespace

std::optional<Sheet> Read(const std::string& path)
{
    // The interpreter of the system, which the package python3-openpyxl installs into.
    const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    // Standard error is discarded so that a Python traceback stays out of the parsed output; the
    // exit status still reports the failure.
    const std::string command = python + " -c " + Quoted(kScript) + " " + Quoted(path) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    // Collects output until fread returns 0 at its end.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    // -1 means pclose itself failed, and WIFEXITED false means the shell was ended by a signal.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    Sheet sheet;
    std::istringstream lines(output);
    std::string line;
    // A line with an unknown tag or the wrong field count is ignored.
    while (std::getline(lines, line)) {
        const auto f = Split(line);
        if (f.size() == 2 && f[0] == "max")
            sheet.maxRow = std::stoi(f[1]);
        else if (f.size() == 3 && f[0] == "width")
            sheet.widths[f[1]] = std::stod(f[2]);
        else if (f.size() == 2 && f[0] == "merged")
            sheet.merged.push_back(f[1]);
        else if (f.size() == 8 && f[0] == "cell")
            sheet.cells[f[1]] = Cell{f[2], f[3], f[4], f[5] == "1", f[6] == "1", f[7] == "1"};
    }
    return sheet;
}

} // namespace xlsx_readback
