#include "core/model/dek_text_import.h"

#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <memory>

namespace {

constexpr char kChapterOpen = '[';
constexpr char kFieldSeparator = ';';
constexpr char kChapterClose = ']';

enum QuotaField { kNumberField = 1, kNameField = 2, kUnitField = 3 };

// Without leading and trailing bytes up to the blank (blanks and control characters). Such bytes are never
// the trail byte of a double-byte character, so the cut never splits one.
std::string Trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

// The class library's Copy(text, from, count) on a 1-based position: empty for a count below 1 or a position
// past the end; cut at the end of the text.
std::string_view CopyText(std::string_view text, long from, long count)
{
    if (count < 1 || from < 1 || static_cast<std::size_t>(from) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count));
}

} // namespace

std::vector<std::string_view> SplitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

ChapterHead ParseChapterLine(std::string_view line)
{
    long separator = 0; // 1-based positions, 0 when absent
    long close = 0;
    for (std::size_t pos = 0; pos < line.size(); pos += cp936::charLengthAt(line, pos)) {
        if (cp936::charLengthAt(line, pos) != 1)
            continue;
        if (line[pos] == kFieldSeparator && separator == 0)
            separator = static_cast<long>(pos) + 1;
        else if (line[pos] == kChapterClose && close == 0)
            close = static_cast<long>(pos) + 1;
    }
    return {Trimmed(CopyText(line, 2, separator - 2)), Trimmed(CopyText(line, separator + 1, close - separator - 1))};
}

int ImportFormattedText(std::string_view text, TSectionList& library)
{
    int chapters = 0;
    TSectionOb* chapter = nullptr;
    for (std::string_view line : SplitTextLines(text)) {
        if (!line.empty() && line.front() == kChapterOpen) {
            ChapterHead head = ParseChapterLine(line);
            auto section = std::make_unique<TSectionOb>();
            section->SectionBH = std::move(head.index);
            section->SectionMC = std::move(head.name);
            section->DeList = std::make_unique<TDEList>();
            chapter = section.get();
            library.AddOb(section.release());
            ++chapters;
            continue;
        }
        if (!chapter)
            continue; // text before the first chapter
        auto quota = std::make_unique<TDEOb>();
        quota->DEBH = Trimmed(GetDelimitedField(line, kNumberField, std::string_view(&kFieldSeparator, 1)));
        quota->DEMC = Trimmed(GetDelimitedField(line, kNameField, std::string_view(&kFieldSeparator, 1)));
        quota->DW = Trimmed(GetDelimitedField(line, kUnitField, std::string_view(&kFieldSeparator, 1)));
        chapter->DeList->AddOb(quota.release());
    }
    return chapters;
}
