// The readers of the settings files on arbitrary bytes: the start-up reader of "系统设置.ini", the layout
// dialog's reader of every scheme the file lists, and the editor offsets of "调整.ini". Whatever the file
// holds, every value they give is one the grid can show.
#include "core/globals/screen_units.h"
#include "core/view/grid.h"
#include "ground/display_settings.h"
#include "printing/settings/scheme_store.h"
#include "workspace/sheet/sheet_layout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPpi = 96;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool ShowableColour(TColor c) { return c <= mainwin::kMaxColour || c == view::clNone; }

bool ShowablePixels(int pixels)
{
    return pixels >= CmToPixels(mainwin::kMinColumnCm, kPpi) && pixels <= CmToPixels(mainwin::kMaxColumnCm, kPpi);
}

// The folder the files are written to; a plain buffer, so that it outlives everything the exit handler needs.
char folderName[] = "/tmp/calcora-fuzz-settings-XXXXXX";

std::string Folder()
{
    static const bool made = [] {
        if (!::mkdtemp(folderName))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(folderName); });
        return true;
    }();
    (void)made;
    return std::string(folderName) + "/";
}

void Write(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string settings = Folder() + "系统设置.ini";
    Write(settings, data, size);
    Write(Folder() + "调整.ini", data, size);

    const mainwin::DisplaySettings s = mainwin::ReadDisplaySettings(settings, kPpi);
    for (const int width : {s.NumColWidth, s.TypeColWidth, s.PartColWidth, s.CalcColWidth, s.UnitColWidth, s.SLColWidth})
        Check(ShowablePixels(width));
    for (const TColor colour : {s.DefClr, s.ErrorClr, s.RightClr, s.MemoBKClr, s.CalcBKClr, s.QdBkClr, s.FoundClr})
        Check(ShowableColour(colour));
    Check(mainwin::IsShowableResFormat(s.ResFormat));
    Check(mainwin::IsShowableAutoSave(s.AutoSaveTime));

    layoutscheme::TSchemeStore store(settings);
    std::vector<std::string> names = store.SchemeNames();
    names.resize(std::min<std::size_t>(names.size(), 8));
    names.push_back("A4");
    for (const std::string& name : names) {
        const layoutscheme::TSchemeValues v = store.Load(name);
        for (const double cm : {v.NumCol, v.TypeCol, v.PartCol, v.CalcCol, v.UnitCol, v.SLCol})
            Check(mainwin::IsShowableColumnCm(cm));
        for (const TColor colour : {v.DefClr, v.ErrorClr, v.RightClr, v.MemoBKClr, v.CalcBKClr, v.FoundClr, v.QdBkClr})
            Check(ShowableColour(colour));
        Check(v.Res.width >= 0 && v.Res.width <= layoutscheme::kMaxResWidth);
        Check(v.Res.decimals >= 0 && v.Res.decimals <= layoutscheme::kMaxResDecimals);
        Check(mainwin::IsShowableAutoSave(v.AutoSaveTime));
    }

    for (const int fontSize : {9, 12}) {
        const sheet::EditorOffsets o = sheet::ReadEditorOffsets(Folder(), fontSize);
        for (const int offset : {o.JTop, o.MTop, o.JLeft, o.MLeft})
            Check(offset >= -sheet::kMaxEditorOffset && offset <= sheet::kMaxEditorOffset);
    }
    return 0;
}
