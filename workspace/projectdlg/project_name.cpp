#include "workspace/projectdlg/project_name.h"

#include "core/model/gc_list.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

namespace projectdlg {

std::string TrimName(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = name.find_last_not_of(' ');
    return std::string(name.substr(first, last - first + 1));
}

bool IsValidProjectName(std::string_view name) { return !TrimName(name).empty() && !HasInvalidFileChar(name); }

int FindGcIndex(std::string_view name, const TGcList* list)
{
    if (!list)
        return -1;
    for (int i = 0; i < list->Count(); ++i)
        if (const TGcOb* entry = list->GetObject(i); entry && cp936::sameTextAscii(entry->Mc, name))
            return i;
    return -1;
}

} // namespace projectdlg
