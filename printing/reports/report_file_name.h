#pragma once
// The file name a report proposes when it is printed to a file: the project's name, the report's title and
// what tells it from others of that title (the part of a report of one part, a cover's word), joined by "-",
// with ".pdf". Every character a file name cannot
// hold becomes "_", and the name stays short enough for any file system. Within one print run no two reports
// propose the same name: a name given before gets " (2)", " (3)" and so on.

#include <string>
#include <string_view>
#include <vector>

namespace printrows {

class ReportFileNames {
public:
    // The names are code page 936, detail may be empty; the file name is UTF-8.
    std::string next(std::string_view projectName, std::string_view title, std::string_view detail);

private:
    std::vector<std::string> given_;
};

// One report's name before it is made unique within its run (UTF-8, with ".pdf").
std::string ReportFileName(std::string_view projectName, std::string_view title, std::string_view detail);

} // namespace printrows
