#include "printing/reports/report_file_name.h"

#include "core/text/cp936.h"
#include "core/text/text_helpers.h"
#include "printing/reports/print_row.h"

#include <algorithm>

namespace printrows {

namespace {

constexpr std::string_view kExtension = ".pdf";
constexpr std::string_view kJoin = "-";
constexpr char kReplacement = '_';
// File systems hold names of up to 255 bytes; this leaves room for the extension and a run's counter.
constexpr std::size_t kMaxStemBytes = 200;

bool unfitForFileName(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '"' || InvalidFileChars.find(static_cast<char>(c)) != std::string_view::npos;
}

// A name of code page 936 as UTF-8 fit for a file name. UTF-8 sequences of more than one byte hold no ASCII
// byte, so each ASCII byte can be looked at alone.
std::string fitPiece(std::string_view gbkText)
{
    std::string utf8 = cp936::toUtf8Lossy(TrimBlanks(gbkText));
    for (char& c : utf8)
        if (unfitForFileName(static_cast<unsigned char>(c)))
            c = kReplacement;
    // Not a hidden file, nor "." or "..".
    utf8.erase(0, std::min(utf8.find_first_not_of(". "), utf8.size()));
    return utf8;
}

void dropLastCharacter(std::string& utf8)
{
    std::size_t end = utf8.size();
    while (end > 0 && (static_cast<unsigned char>(utf8[end - 1]) & 0xC0) == 0x80)
        --end;
    utf8.resize(end > 0 ? end - 1 : 0);
}

std::size_t joinedSize(const std::vector<std::string>& pieces)
{
    std::size_t size = 0;
    for (const std::string& p : pieces)
        size += p.size() + kJoin.size();
    return size;
}

} // namespace

std::string ReportFileName(std::string_view projectName, std::string_view title, std::string_view detail)
{
    std::vector<std::string> pieces;
    for (std::string_view name : {projectName, title, detail}) {
        std::string piece = fitPiece(name);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    // A long name loses characters from the end of its longest piece first, so every piece keeps a part.
    while (!pieces.empty() && joinedSize(pieces) > kMaxStemBytes) {
        auto longest = std::max_element(pieces.begin(), pieces.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        dropLastCharacter(*longest);
    }
    std::string stem;
    for (const std::string& p : pieces) {
        if (p.empty())
            continue;
        if (!stem.empty())
            stem += kJoin;
        stem += p;
    }
    if (stem.empty())
        stem = std::string(1, kReplacement);
    return stem + std::string(kExtension);
}

std::string ReportFileNames::next(std::string_view projectName, std::string_view title, std::string_view detail)
{
    const std::string first = ReportFileName(projectName, title, detail);
    const std::string stem = first.substr(0, first.size() - kExtension.size());
    std::string name = first;
    const auto given = [this](const std::string& n) {
        return std::any_of(given_.begin(), given_.end(),
                           [&n](const std::string& g) { return cp936::sameUtf8NameNoCase(g, n); });
    };
    for (int count = 2; given(name); ++count)
        name = stem + " (" + std::to_string(count) + ")" + std::string(kExtension);
    given_.push_back(name);
    return name;
}

} // namespace printrows
