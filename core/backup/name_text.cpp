/*
 * Splits a UTF-8 path at its last "/": the folder keeps that slash, the name is what follows it,
 * and the base name is the name cut at its last dot.
 */
#include "core/backup/name_text.h"

#include "core/text/cp936.h"

namespace nametext {

std::string folderOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string nameOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string baseNameOf(std::string_view fileName)
{
    const std::string name = nameOf(fileName);
    const auto dot = name.rfind('.');
    // A name without a dot is its own base; "a.b.c" gives "a.b".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace nametext
