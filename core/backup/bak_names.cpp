/*
 * Builds and recognizes backup file names: the backup folder path, the rotation's sort order,
 * which compares names with their numbered markers removed, and the temporary name a copy is
 * written under. Marker search moves through the name by code page 936 characters, so pattern
 * bytes sitting inside a double-byte character are not matched.
 */
#include "core/backup/bak_names.h"

#include "core/backup/name_text.h"
#include "core/text/cp936.h"

namespace {

constexpr std::string_view kTempHead = ".~";
constexpr std::string_view kTempTail = ".tmp";

// First occurrence of pattern that starts on a character of text, never inside a double-byte one.
std::size_t findCharAligned(std::string_view text, std::string_view pattern)
{
    // Stepping by the length of the character at i keeps i on character starts, so a trail byte
    // that equals the pattern's first byte is never taken as a match.
    for (std::size_t i = 0; i + pattern.size() <= text.size(); i += cp936::charLengthAt(text, i))
        if (text.compare(i, pattern.size(), pattern) == 0)
            return i;
    return std::string_view::npos;
}

} // namespace

std::string GetBakDir(const std::string& fileName, const std::string& subDir)
{
    return nametext::folderOf(fileName) + subDir + "/";
}

std::string StripBakMarks(std::string_view name)
{
    static const std::string open = cp936::gbk("【备份文件");
    static const std::string close = cp936::gbk("】");
    std::string result(name);
    // Early exit: a name without the opening text cannot hold any of the three full markers.
    if (findCharAligned(result, open) == std::string::npos)
        return result;
    // Each digit erases only its first marker, so a name carrying the same marker twice keeps the
    // second.
    for (char digit : {'1', '2', '3'}) {
        const std::string marker = open + digit + close;
        const std::size_t at = findCharAligned(result, marker);
        if (at != std::string::npos)
            result.erase(at, marker.size());
    }
    return result;
}

int CompareBakFiles(const TFileInfo& a, const TFileInfo& b)
{
    const int byName = StripBakMarks(a.BaseName).compare(StripBakMarks(b.BaseName));
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    // Equal stripped names fall back to write time; WriteTime 45000.5 against 45000.25 returns -1,
    // so the newer copy sorts first.
    if (a.WriteTime > b.WriteTime)
        return -1;
    if (a.WriteTime < b.WriteTime)
        return 1;
    return 0;
}

std::string BakTempName(const std::string& target)
{
    return nametext::folderOf(target) + std::string(kTempHead) + nametext::nameOf(target) + std::string(kTempTail);
}

bool IsBakTempName(std::string_view fileName)
{
    // The length must exceed 6, the two parts together, so ".~.tmp" with nothing between them does
    // not count.
    return fileName.size() > kTempHead.size() + kTempTail.size() && fileName.starts_with(kTempHead) &&
           fileName.ends_with(kTempTail);
}
