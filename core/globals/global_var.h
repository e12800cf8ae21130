#pragma once
// Program-wide state: the program folder, the open project and ledger, the current quota libraries, the
// grid's display settings, the calculation mode and a few flags. Everything runs on the GUI thread; no
// global is locked. Texts are code page 936 except AppPath, which is a file-system path (UTF-8).

#include <cstdint>
#include <string>

class TZqOb;
class TGcList;
class TGcOb;
class TAppList;
class TSecList;
class TSectionList;
class TZqParser;

// A colour as the platform stores it: 0x00BBGGRR.
using TColor = std::uint32_t;
// A colour with this flag is the desktop's colour of the role whose index is in the low byte ("clBtnFace").
inline constexpr TColor kSystemColour = 0xFF000000;
// "clNone": no colour at all (a background is then left as its control paints it).
inline constexpr TColor kNoColour = 0x1FFFFFFF;

struct TFontSpec {
    std::string Name; // code page 936
    int Size = 0;     // points
};

// The full-width operators "＋－×÷［］" (code page 936, two bytes each) and their ASCII forms "+-*/[]":
// operator i is bytes 2i..2i+1 of WideOps and byte i of AsciiOps.
extern const std::string WideOps;
extern const std::string AsciiOps;

extern int JssRowHeight;
extern int MemoRowHeight;
extern const double MemoRowRatio;

// What is open. Views only: the session that owns these objects sets and clears the pointers; nothing
// else frees what they point at.
extern TGcList* GcList;
extern TGcOb* CurGcOb;
extern TAppList* CurAppList;
extern TZqOb* TreeSelOb;

extern TFontSpec GlobalFont;
extern std::string AppPath; // folder of the program, with a trailing "/"

extern int NumColWidth, TypeColWidth, SLColWidth, CalcColWidth, UnitColWidth, PartColWidth;
extern TColor CalcBKClr, MemoBKClr, QdBkClr, DefClr, ErrorClr, RightClr, FoundClr;
extern std::string ResFormat;
extern int CharsPerLine;

extern TSecList* CurDekIdx;
extern TSectionList* CurDek;
extern TSectionList* BcDek;
extern TZqParser* CalcParser; // the open sheet's evaluator
extern bool BcDekLoaded, BcDekChanged, IsZtde;
extern std::string CurDekName;
extern bool SaveOnExit;
extern int AutoSaveTime;

// Puts every global back to its value at program start (AppPath and GlobalFont included). The object
// globals are only cleared, never freed: the session owns them. For tests and for start-up.
void ResetGlobals();

// Sets AppPath from the program file's folder; a trailing "/" is added when missing.
void SetAppPath(const std::string& folder);

// CharsPerLine := CalcColWidth div widthOfA - 2 (integer division, toward zero). widthOfA is the width in pixels
// of the text "a" in GlobalFont, measured by the caller on its canvas; a width of 0 or below (no font, no
// canvas) leaves CharsPerLine as it is.
void CalcCharsPerLine(int widthOfA);
