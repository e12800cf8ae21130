#pragma once
// The calculation method: item list (开列项目) or quota-direct (直套定额), a program-wide setting in
// "系统设置.ini" [desz], and on request the project's three delimiter pairs (comment, two extra brackets),
// each chosen from a short list of two-character entries: the first character opens, the second closes,
// "**" switches the pair off.

#include "core/ports/prompts.h"
#include "core/text/ini_file.h"

#include <span>
#include <string>
#include <string_view>

class TAppAttob;

namespace calcmethod {

// The entries of the bracket lists and of the comment list, in the order shown.
std::span<const char* const> BracketChoices();
std::span<const char* const> CommentChoices();
// The index of a pair's text among the entries, or -1.
int ChoiceIndex(std::span<const char* const> choices, std::string_view pair);

// What the dialog shows when it opens, read from [desz] (both keys default to False); IsZtde is set from it.
struct TCalcMethodStart {
    bool isZtde = false;
    bool dontShowAgain = true; // not tip
};
TCalcMethodStart ReadCalcMethod(TIniFile& settings);

// The three pairs as texts of their lists (open + close).
struct TPairTexts {
    std::string comment, bracket1, bracket2;
};

// "我要更改计算符号" ticked: the project's empty pairs get their defaults (comment "[" "]", first bracket
// "{" "}", second "*" "*"), which stay even when the dialog is cancelled; gives the pairs as texts.
TPairTexts PrepareSymbolChange(TAppAttob& att);

// The dialog's state at OK. The chosen texts are those of the three lists (empty when none is selected).
struct TCalcMethodAnswer {
    bool isZtde = false;
    bool dontShowAgain = false;
    bool changeSymbols = false; // "我要更改计算符号" ticked
    bool changed = false;       // the user changed a list
    TPairTexts chosen;
};

// OK: IsZtde := the chosen mode; [desz] isztde and tip written. When symbols were to be changed, a list was
// changed and the project is given, the user confirms; then every list text of two characters or more gives
// its pair. True only when the pairs were stored.
bool ApplyCalcMethod(TIniFile& settings, const TCalcMethodAnswer& answer, TAppAttob* att, ports::Prompts& prompts);

} // namespace calcmethod
