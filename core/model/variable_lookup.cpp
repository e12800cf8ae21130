/*
 * Implements the lookup and key form declared beside it. AsciiOperatorsForm and VariableKey turn a
 * spelling into comparable text. Build fills the two maps for the list as it is now, and Find
 * probes them in three steps, each returning the first item stored.
 */
#include "core/model/variable_lookup.h"

#include "core/calc/zq_fold.h"
#include "core/globals/global_var.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/text/cp936.h"

// Only two-byte characters are compared, with the k-th pair of WideOps (bytes 2k and 2k+1)
// becoming AsciiOps[k]. The loop stops at whichever table ends first.
std::string AsciiOperatorsForm(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = cp936::charLengthAt(text, pos);
        const std::string_view ch = text.substr(pos, len);
        bool replaced = false;
        if (len == 2)
            for (std::size_t k = 0; k < AsciiOps.size() && 2 * k + 1 < WideOps.size(); ++k)
                if (ch == std::string_view(WideOps).substr(2 * k, 2)) {
                    out += AsciiOps[k];
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += ch;
        pos += len;
    }
    return out;
}

std::string VariableKey(std::string_view variable)
{
    std::string folded(variable);
    zqcalc::ToHalfWidth(folded);
    return AsciiOperatorsForm(folded);
}

void TVariableLookup::Build(const TGGList* list)
{
    Clear();
    const int count = list ? list->Count() : 0;
    exact_.reserve(static_cast<std::size_t>(count));
    folded_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (const TGGOb* item = list->GetObject(i)) {
            // try_emplace keeps the first item of a name, which gives the first match in list
            // order; null items are skipped.
            exact_.try_emplace(item->Mc, item);
            folded_.try_emplace(VariableKey("<" + item->Mc + ">"), item);
        }
}

void TVariableLookup::Clear()
{
    exact_.clear();
    folded_.clear();
}

const TGGOb* TVariableLookup::Find(std::string_view variable) const
{
    if (variable.size() < 2 || variable.front() != '<' || variable.back() != '>')
        return nullptr;
    const std::string_view inner = variable.substr(1, variable.size() - 2);
    if (auto it = exact_.find(inner); it != exact_.end())
        return it->second;
    const std::string ascii = AsciiOperatorsForm(inner);
    // The second probe is made only when folding the operators changed the name; the folded key is
    // the last resort.
    if (ascii != inner)
        if (auto it = exact_.find(ascii); it != exact_.end())
            return it->second;
    if (auto it = folded_.find(VariableKey(variable)); it != folded_.end())
        return it->second;
    return nullptr;
}
