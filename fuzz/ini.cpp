// The INI reader on arbitrary bytes: lookups and edits never crash, the text comes back byte for byte, a
// written value reads back, and after every edit the document's lookups (through its index) agree with those
// of the same text read afresh.
#include "core/text/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void SameAsReadAfresh(const TIniDocument& document)
{
    const TIniDocument fresh(document.Text());
    if (fresh.Sections() != document.Sections())
        std::abort();
    for (const auto& section : fresh.Sections()) {
        if (fresh.Keys(section) != document.Keys(section))
            std::abort();
        for (const auto& key : fresh.Keys(section))
            if (fresh.Value(section, key) != document.Value(section, key))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TIniDocument document(text);
    if (document.Text() != text)
        std::abort();
    for (const auto& section : document.Sections()) {
        for (const auto& key : document.Keys(section))
            if (!document.Value(section, key))
                std::abort();
    }
    const std::string section = size > 0 ? text.substr(0, size % 7) : "s";
    if (document.SetValue(section, "fuzz", "value")) {
        if (document.Value(section, "FUZZ") != "value")
            std::abort();
        TIniDocument again(document.Text());
        if (again.Value(section, "fuzz") != "value")
            std::abort();
    }
    SameAsReadAfresh(document);
    const std::string other = size > 1 ? text.substr(size / 2, size % 5) : "t";
    document.SetValue(other, "k", "v");
    SameAsReadAfresh(document);
    document.DeleteKey(section, "fuzz");
    SameAsReadAfresh(document);
    document.EraseSection(section);
    SameAsReadAfresh(document);
    return 0;
}
