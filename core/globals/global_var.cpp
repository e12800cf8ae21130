/*
 * Defines the program-wide globals declared in the header and gives them their start values
 * through ResetGlobals, both before main and on demand; it also derives AppPath and CharsPerLine
 * from values the caller supplies.
 */
#include "core/globals/global_var.h"

#include "core/text/cp936.h"

const std::string WideOps = "\xA3\xAB\xA3\xAD\xA1\xC1\xA1\xC2\xA3\xDB\xA3\xDD"; // ＋－×÷［］
const std::string AsciiOps = "+-*/[]";

int JssRowHeight;
int MemoRowHeight;
const double MemoRowRatio = 6.0 / 7.0;

TGcList* GcList;
TGcOb* CurGcOb;
TAppList* CurAppList;
TZqOb* TreeSelOb;

TFontSpec GlobalFont;
std::string AppPath;

int NumColWidth, TypeColWidth, SLColWidth, CalcColWidth, UnitColWidth, PartColWidth;
TColor CalcBKClr, MemoBKClr, QdBkClr, DefClr, ErrorClr, RightClr, FoundClr;
std::string ResFormat;
int CharsPerLine;

TSecList* CurDekIdx;
TSectionList* CurDek;
TSectionList* BcDek;
TZqParser* CalcParser;
bool BcDekLoaded, BcDekChanged, IsZtde;
std::string CurDekName;
bool SaveOnExit;
int AutoSaveTime;

// Also called during static initialisation by the flag defined below it; that flag comes after
// every string global in this file, so those strings are already constructed when it assigns to
// them.
void ResetGlobals()
{
    JssRowHeight = 21;
    MemoRowHeight = 18;
    GcList = nullptr;
    CurGcOb = nullptr;
    CurAppList = nullptr;
    TreeSelOb = nullptr;
    GlobalFont = TFontSpec{"\xCB\xCE\xCC\xE5", 9}; // 宋体
    AppPath.clear();
    NumColWidth = TypeColWidth = SLColWidth = CalcColWidth = UnitColWidth = PartColWidth = 0;
    CalcBKClr = MemoBKClr = QdBkClr = DefClr = ErrorClr = RightClr = FoundClr = 0;
    ResFormat.clear();
    CharsPerLine = 0;
    CurDekIdx = nullptr;
    CurDek = nullptr;
    BcDek = nullptr;
    CalcParser = nullptr;
    BcDekLoaded = BcDekChanged = IsZtde = false;
    CurDekName.clear();
    SaveOnExit = false;
    AutoSaveTime = 0;
}

void SetAppPath(const std::string& folder)
{
    AppPath = folder;
    // An empty folder becomes "/", and "bin" becomes "bin/".
    if (AppPath.empty() || AppPath.back() != '/')
        AppPath += '/';
}

namespace {
// Start values hold before main() runs, as they did before any form existed.
const bool globalsInitialised = (ResetGlobals(), true);
} // namespace

void CalcCharsPerLine(int widthOfA)
{
    if (widthOfA <= 0)
        return;
    // Divides first, then subtracts 2: a CalcColWidth of 300 with widthOfA 7 gives 42 - 2 = 40.
    CharsPerLine = CalcColWidth / widthOfA - 2;
}
