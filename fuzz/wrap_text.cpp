// Wrapping arbitrary bytes at every width: lines are never longer than the width and join back to the text.
#include "core/text/wrap_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int width = data[0] % 64; // 0 and 1 must be refused
    const bool textMode = (data[0] & 0x40) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> lines;
    const bool wrapped = WrapText(text, width, &lines, textMode);
    if (wrapped != (width >= 2))
        std::abort();
    if (!wrapped)
        return 0;
    std::string joined;
    for (const auto& line : lines) {
        if (line.size() > static_cast<std::size_t>(width) || (line.empty() && !text.empty()))
            std::abort();
        joined += line;
    }
    if (joined != text || lines.empty())
        std::abort();
    return 0;
}
