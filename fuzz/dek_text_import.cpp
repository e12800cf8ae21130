// The formatted-text import of a quota library on arbitrary bytes: one chapter per line that opens with "[",
// every field trimmed, the line split joining back to the text less its line breaks.
#include "core/model/dek_text_import.h"
#include "core/model/section_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool trimmed(const std::string& text)
{
    return text.empty() ||
           (static_cast<unsigned char>(text.front()) > ' ' && static_cast<unsigned char>(text.back()) > ' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = SplitTextLines(text);
    std::size_t lineBytes = 0;
    int chapterLines = 0;
    for (std::string_view line : lines) {
        if (line.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
        lineBytes += line.size();
        chapterLines += !line.empty() && line.front() == '[';
    }
    std::size_t breaks = 0;
    for (char c : text)
        breaks += c == '\r' || c == '\n';
    if (lineBytes + breaks != text.size())
        std::abort();

    TSectionList library;
    if (ImportFormattedText(text, library) != chapterLines || library.Count() != chapterLines)
        std::abort();
    for (int i = 0; i < library.Count(); ++i) {
        const TSectionOb* chapter = library.GetObject(i);
        if (!chapter || !chapter->DeList || !trimmed(chapter->SectionBH) || !trimmed(chapter->SectionMC))
            std::abort();
        for (int k = 0; k < chapter->DeList->Count(); ++k) {
            const TDEOb* quota = chapter->DeList->GetObject(k);
            if (!quota || !trimmed(quota->DEBH) || !trimmed(quota->DEMC) || !trimmed(quota->DW))
                std::abort();
        }
    }
    return 0;
}
