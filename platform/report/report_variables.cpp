/*
 * Expands "[name]" expressions in report text. scan splits the text into literal parts and
 * bracketed names, using charLengthAt to step over each double-byte character whole. expandText
 * then joins the literals with valueOf's answer for each name. valueOf checks the page, page-count
 * and line names first, then the dataset's fields, then the caller's variable source, and returns
 * an empty string when none answers.
 */
#include "platform/report/report_variables.h"

#include "core/text/cp936.h"
#include "platform/report/report_dataset.h"

namespace report {

namespace {

constexpr std::string_view kPageVar = "_RM_Page";
constexpr std::string_view kTotalPagesVar = "_RM_TotalPages";
constexpr std::string_view kLineVar = "_RM_Line";

std::string valueOf(std::string_view name, const ExpandContext& ctx)
{
    if (sameName(name, kPageVar))
        return std::to_string(ctx.page);
    if (sameName(name, kTotalPagesVar))
        return std::to_string(ctx.totalPages);
    if (sameName(name, kLineVar))
        return std::to_string(ctx.line);
    if (ctx.dataset && ctx.dataset->hasField(name))
        return ctx.dataset->field(name);
    // The pointer may be null and the std::function it points to may be empty, so both are checked
    // before the call.
    if (ctx.variables && *ctx.variables)
        if (auto v = (*ctx.variables)(name))
            return *v;
    return {};
}

// Calls f(part, isName) for the literal parts and names of a text, walking double-byte characters whole.
template <typename F> void scan(std::string_view text, F&& f)
{
    std::size_t pos = 0;
    std::size_t literalStart = 0;
    while (pos < text.size()) {
        if (text[pos] != '[') {
            pos += cp936::charLengthAt(text, pos);
            continue;
        }
        std::size_t end = pos + 1;
        while (end < text.size() && text[end] != ']')
            end += cp936::charLengthAt(text, end);
        // A "[" with no closing "]" stops the scan, and the call after the loop emits everything
        // from literalStart, so "a[b" comes out unchanged.
        if (end >= text.size())
            break;
        f(text.substr(literalStart, pos - literalStart), false);
        f(text.substr(pos + 1, end - pos - 1), true);
        // For "x[P]y": pos=1 and end=3, so the calls are f("x", false) and f("P", true); the
        // literal then starts at 4, giving "y".
        pos = literalStart = end + 1;
    }
    f(text.substr(literalStart), false);
}

} // namespace

bool sameName(std::string_view a, std::string_view b) { return cp936::sameTextAscii(a, b); }

std::string expandText(std::string_view text, const ExpandContext& ctx)
{
    // Text without "[" is returned as is, without scanning.
    if (text.find('[') == std::string_view::npos)
        return std::string(text);
    std::string out;
    scan(text, [&](std::string_view part, bool isName) {
        if (isName)
            out += valueOf(part, ctx);
        else
            out += part;
    });
    return out;
}

} // namespace report
