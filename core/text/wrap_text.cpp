#include "core/text/wrap_text.h"

#include "core/globals/global_var.h"
#include "core/text/cp936.h"

namespace {

using cp936::ByteKind;

struct EdgeKinds {
    ByteKind last;  // of the chunk's last byte
    ByteKind after; // of the byte after the chunk
};

// Kinds of bytes width-1 and width of rest (which is longer than width), walking from its start.
EdgeKinds edgeKinds(std::string_view rest, std::size_t width, std::vector<ByteKind>& kinds)
{
    kinds.assign(width + 1, ByteKind::Single);
    std::size_t i = 0;
    while (i <= width) {
        if (cp936::charLengthAt(rest, i) == 2) {
            kinds[i] = ByteKind::Lead;
            if (i + 1 <= width)
                kinds[i + 1] = ByteKind::Trail;
            i += 2;
        } else {
            ++i;
        }
    }
    return {kinds[width - 1], kinds[width]};
}

bool isAsciiOp(char c) { return AsciiOps.find(c) != std::string::npos; }

// Expression mode: just after the last byte of the chunk that ends a character, is a blank or an operator.
std::size_t breakAfterOperator(std::string_view chunk, const std::vector<ByteKind>& kinds)
{
    for (std::size_t i = chunk.size(); i-- > 0;) {
        if (kinds[i] == ByteKind::Trail)
            return i + 1;
        if (kinds[i] == ByteKind::Single && (chunk[i] == ' ' || isAsciiOp(chunk[i])))
            return i + 1;
    }
    return chunk.size();
}

std::size_t lineLength(std::string_view rest, std::size_t width, bool textMode, std::vector<ByteKind>& kinds)
{
    const EdgeKinds edge = edgeKinds(rest, width, kinds);
    if (edge.last == ByteKind::Trail || rest[width - 1] == ' ' || rest[width] == ' ')
        return width;
    if (edge.last == ByteKind::Lead)
        return width - 1;
    if (edge.after == ByteKind::Lead || textMode)
        return width;
    return breakAfterOperator(rest.substr(0, width), kinds);
}

} // namespace

bool WrapText(std::string_view text, int width, std::vector<std::string>* list, bool textMode)
{
    if (!list || width < 2)
        return false;
    list->clear();
    const auto w = static_cast<std::size_t>(width);
    std::vector<ByteKind> kinds;
    std::string_view rest = text;
    while (rest.size() > w) {
        const std::size_t n = lineLength(rest, w, textMode, kinds);
        list->emplace_back(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    if (!rest.empty() || text.empty())
        list->emplace_back(rest);
    return true;
}

std::vector<std::string> WrapTextList(std::string_view text, int width, bool textMode)
{
    std::vector<std::string> lines;
    WrapText(text, width, &lines, textMode);
    return lines;
}
