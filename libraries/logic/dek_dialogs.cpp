/*
 * Validates the chapter dialog's name and index, reporting the name first when both are blank.
 */
#include "libraries/logic/dek_dialogs.h"

#include "core/text/cp936.h"

namespace {

// Bytes at or below a space count as blank; every byte of a double-byte character lies above it.
bool Blank(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

} // namespace

std::optional<SectionInputProblem> CheckSectionInput(const std::string& name, const std::string& index)
{
    if (Blank(name))
        return SectionInputProblem{SectionInputField::Name, cp936::gbk("请输入章节名称！")};
    if (Blank(index))
        return SectionInputProblem{SectionInputField::Index, cp936::gbk("请输入章节索引！")};
    return std::nullopt;
}
