#include "workspace/projectdlg/project_name.h"

#include "core/model/gc_list.h"
#include "core/text/cp936.h"
#include "core/text/text_helpers.h"

#include <algorithm>

namespace projectdlg {

namespace {
constexpr unsigned char kFirstPrintable = 0x20;
} // namespace

std::string TrimName(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = name.find_last_not_of(' ');
    return std::string(name.substr(first, last - first + 1));
}

bool IsValidProjectName(std::string_view name)
{
    if (TrimName(name).empty() || HasInvalidFileChar(name))
        return false;
    // Control bytes are never trail bytes; a text that is not code page 936 would not become the same
    // characters in the file name (a lead byte before "/" must not turn into a folder step).
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < kFirstPrintable; }))
        return false;
    return cp936::toUtf8(name).has_value();
}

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
