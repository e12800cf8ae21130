// A library group file on arbitrary bytes, then edited as the maintenance window edits it: names added and
// library lines deleted, then written. The lines come back byte for byte, the valid names are exactly the
// libraries, and every line that is no valid name survives the edits unchanged and in its place.
//
// The input is split (FuzzedDataProvider) into a script of edits and the file's bytes. Each script step is one
// byte: even adds the name made of the next few bytes of the script (when it is a valid name), odd deletes the
// library line the byte picks (lines that are no valid name are never deleted: the window refuses them).
#include "libraries/logic/dek_groups.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::vector<std::string> Unusable(const std::vector<dekgroups::GroupLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (!dekgroups::IsValidLibraryName(line.text))
            out.push_back(line.text + "|" + line.end);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string script = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(0, 64));
    const std::string text = in.ConsumeRemainingBytesAsString();

    std::vector<dekgroups::GroupLine> lines = dekgroups::SplitGroupLines(text);
    Check(dekgroups::JoinGroupLines(lines) == text);
    const std::vector<std::string> kept = Unusable(lines);
    std::vector<std::string> libraries = dekgroups::ParseGroupText(text);

    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto step = static_cast<unsigned char>(script[i]);
        if (step % 2 == 0) {
            const std::size_t length = std::min<std::size_t>(step % 7 + 1, script.size() - i - 1);
            const std::string name = script.substr(i + 1, length);
            i += length;
            if (!dekgroups::IsValidLibraryName(name))
                continue;
            dekgroups::AppendGroupLine(lines, name);
            libraries.push_back(name);
        } else if (!lines.empty()) {
            const std::size_t at = step % lines.size();
            if (!dekgroups::IsValidLibraryName(lines[at].text))
                continue;
            // The library's place among the libraries: the valid lines before it.
            std::size_t index = 0;
            for (std::size_t k = 0; k < at; ++k)
                index += dekgroups::IsValidLibraryName(lines[k].text) ? 1 : 0;
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            libraries.erase(libraries.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    const std::string written = dekgroups::JoinGroupLines(lines);
    const std::vector<dekgroups::GroupLine> reread = dekgroups::SplitGroupLines(written);
    Check(dekgroups::JoinGroupLines(reread) == written);
    Check(dekgroups::ParseGroupText(written) == libraries);
    // The lines that are no name: the same, in the same order; only an unended last line may have gained its
    // line end when a name was added after it.
    std::vector<std::string> after = Unusable(reread);
    Check(after.size() == kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        Check(after[k] == kept[k] || (k + 1 == kept.size() && after[k] == kept[k] + "\r\n"));
    return 0;
}
