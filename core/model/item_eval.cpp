/*
 * Turns an item's expression text into its stored result. ExpressionToEvaluate trims what typing
 * leaves unfinished, Evaluate runs the parser and turns a value a double cannot hold into a
 * failure, and EvaluateInto writes the result and state to the item. EvaluateList and
 * EvaluateProject walk the items in order. The caller passes in the parser, and each call
 * overwrites its Expression, so one parser serves a whole walk.
 */
#include "core/model/item_eval.h"

#include "core/calc/zq_parser.h"
#include "core/model/app_list.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/part_ob.h"
#include "core/model/variable_index.h"
#include "core/text/cp936.h"

#include <cmath>

namespace {

constexpr std::string_view kArithOps = "\xA3\xAB\xA3\xAD\xA1\xC1\xA1\xC2"; // ＋－×÷
constexpr std::string_view kWideEquals = "\xA3\xBD";                        // ＝

} // namespace

bool IsArithOp(std::string_view twoBytes)
{
    // Steps two bytes at a time, so each operator is compared as a whole pair and never across two
    // of them.
    for (std::size_t k = 0; k + 1 < kArithOps.size(); k += 2)
        if (twoBytes == kArithOps.substr(k, 2))
            return true;
    return false;
}

void FoldExpressionLine(std::string& text, int& caret)
{
    std::string out;
    out.reserve(text.size() * 2);
    int newCaret = caret;
    // Walks whole characters, so the bytes of a two-byte character are never split. Example:
    // "a=b+c" with the caret at 5 drops "=" (caret 4) and widens "+" to two bytes (caret 5),
    // giving five bytes with the caret still after "c".
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, pos);
        const std::string_view ch = std::string_view(text).substr(pos, len);
        const bool beforeCaret = static_cast<int>(pos) < caret;
        if (ch == "=" || ch == kWideEquals) {
            if (beforeCaret)
                newCaret -= static_cast<int>(len);
        } else if (len == 1 && AsciiOps.find(ch[0]) != std::string::npos) {
            const std::size_t k = AsciiOps.find(ch[0]);
            // The k-th ASCII operator maps to the pair at byte 2k of WideOps, so the two tables
            // keep the same order.
            out.append(WideOps, 2 * k, 2);
            if (beforeCaret)
                ++newCaret;
        } else {
            out.append(ch);
        }
        pos += len;
    }
    text = std::move(out);
    caret = newCaret < 0 ? 0 : newCaret > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : newCaret;
}

std::string ExpressionToEvaluate(std::string_view jss)
{
    std::size_t n = jss.size();
    while (n > 0 && jss[n - 1] == ' ')
        --n;
    std::string x(jss.substr(0, n));
    if (x.size() > 1) {
        // Finds where the last character begins, so a trailing operator is never taken from the
        // second byte of another character. Only one operator goes: "3＋4×" gives "3＋4".
        const std::size_t last = cp936::charStartOf(x, x.size() - 1);
        if (x.size() - last == 2) {
            if (IsArithOp(std::string_view(x).substr(last)))
                x.resize(last);
        }
    }
    return x;
}

TEvaluation Evaluate(TZqParser& parser, const std::string& expression)
{
    parser.Expression = expression;
    parser.Parse();
    const long double value = parser.Value();
    // The result is kept as a double: one beyond its range (an infinity) or no number at all is a math error.
    if (!parser.HasError() && !std::isfinite(static_cast<double>(value)))
        return TEvaluation{0, true};
    return TEvaluation{value, parser.HasError()};
}

TEvaluation EvaluateTyped(TZqParser& parser, std::string_view jss)
{
    return Evaluate(parser, ExpressionToEvaluate(jss));
}

void EvaluateInto(TZqParser& parser, TGGOb& item, const std::string& expression)
{
    const TEvaluation e = Evaluate(parser, expression);
    item.State = e.State();
    item.JG = e.failed ? 0 : static_cast<double>(e.value);
}

void EvaluateItem(TZqParser& parser, TGGOb& item) { EvaluateInto(parser, item, ExpressionToEvaluate(item.Jss)); }

void EvaluateList(TZqParser& parser, TGGList& list)
{
    for (int i = 0; i < list.Count(); ++i)
        if (TGGOb* item = list.GetObject(i))
            EvaluateItem(parser, *item);
    // Runs only after the loop, so it sees the new result of every item.
    list.DoRefGGType();
}

void EvaluateProject(TZqParser& parser, TAppList* project, const TPartOb* refPart)
{
    if (!project)
        return;
    const TPartOb* first = nullptr;
    // The reference part counts only when the project holds it; otherwise every part is evaluated
    // in project order.
    for (int i = 0; i < project->Count(); ++i)
        if (project->GetObject(i) == refPart && refPart)
            first = refPart;
    if (first && first->GetGgList())
        EvaluateList(parser, *first->GetGgList());
    for (int i = 0; i < project->Count(); ++i)
        if (const TPartOb* part = project->GetObject(i); part && part != first && part->GetGgList())
            EvaluateList(parser, *part->GetGgList());
}

std::string LengthFailureText(std::string_view jss)
{
    // The length is taken after trimming, so trailing blanks and a trailing operator do not count
    // against the limit.
    if (ExpressionToEvaluate(jss).size() <= TZqParser::MaxExpressionLength)
        return {};
    // An overlong variable name is reported before the overlong text.
    for (const std::string& variable : NamedVariableKeys(jss))
        if (variable.size() > TZqParser::MaxExpressionLength)
            return cp936::gbk("变量名超过65534字节，无法计算！");
    return cp936::gbk("计算式超过65534字节，无法计算！");
}

TColor ItemTextColor(std::int32_t state)
{
    // gsNotEvaluated and any value outside the enum get DefClr.
    return state == gsEvaluated ? RightClr : state == gsFailed ? ErrorClr : DefClr;
}
