// The INI reader on arbitrary bytes: lookups and edits never crash, the text comes back byte for byte, and a
// written value reads back.
#include "core/text/ini_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
    document.DeleteKey(section, "fuzz");
    document.EraseSection(section);
    return 0;
}
