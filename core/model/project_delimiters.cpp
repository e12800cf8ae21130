/*
 * FillPair resets a pair to its defaults when either side is empty, and CopyDelimiters copies all
 * six fields as stored.
 */
#include "core/model/project_delimiters.h"

#include "core/calc/zq_parser.h"
#include "core/model/app_attob.h"

#include <string>

namespace {

void FillPair(std::string& open, std::string& close, char defaultOpen, char defaultClose)
{
    // Example: MemB "[" with MemE empty becomes "[" and "]"; both sides are reset, not just the
    // empty one.
    if (!open.empty() && !close.empty())
        return;
    open.assign(1, defaultOpen);
    close.assign(1, defaultClose);
}

} // namespace

void FillDefaultDelimiters(TAppAttob& att)
{
    FillPair(att.MemB, att.MemE, '[', ']');
    FillPair(att.Kua1B, att.Kua1E, '{', '}');
}

void CopyDelimiters(const TAppAttob& att, TZqParser& parser)
{
    parser.MemB = att.MemB;
    parser.MemE = att.MemE;
    parser.Kua1B = att.Kua1B;
    parser.Kua1E = att.Kua1E;
    parser.Kua2B = att.Kua2B;
    parser.Kua2E = att.Kua2E;
}
