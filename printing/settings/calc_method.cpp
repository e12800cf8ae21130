/*
 * Reads and writes the calculation mode in the settings file, keeping the global IsZtde in step,
 * and turns the project's delimiter pairs into list entries of two characters and back. The dialog
 * calls ReadCalcMethod when it opens, PrepareSymbolChange when the symbol box is ticked and
 * ApplyCalcMethod on OK.
 */
#include "printing/settings/calc_method.h"

#include "core/globals/global_var.h"
#include "core/model/app_attob.h"
#include "core/model/project_delimiters.h"
#include "core/text/cp936.h"

#include <array>

using cp936::gbk;

namespace calcmethod {

namespace {

constexpr std::array<const char*, 3> kBrackets{"{}", "[]", "**"};
// Only the comment list offers the double-quote pair; an entry's index here is its index in the
// dialog's list.
constexpr std::array<const char*, 4> kComments{"{}", "[]", "\"\"", "**"};

// The dialog reads [desz] and writes "Desz": one section, names being compared without case.
constexpr const char* kReadSection = "desz";
constexpr const char* kWriteSection = "Desz";
constexpr const char* kModeKey = "isztde";
constexpr const char* kTipKey = "tip";
constexpr char kOff = '*';

// Open and close are joined, so "{" and "}" give "{}"; a side longer than one character gives a
// text found in no list.
std::string PairText(const std::string& open, const std::string& close) { return open + close; }

void StorePair(const std::string& text, std::string& open, std::string& close)
{
    // Texts shorter than two characters leave the pair as it was; characters after the second are
    // ignored.
    if (text.size() < 2)
        return;
    open.assign(1, text[0]);
    close.assign(1, text[1]);
}

} // namespace

std::span<const char* const> BracketChoices() { return kBrackets; }
std::span<const char* const> CommentChoices() { return kComments; }

int ChoiceIndex(std::span<const char* const> choices, std::string_view pair)
{
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (pair == choices[i])
            return static_cast<int>(i);
    return -1;
}

TCalcMethodStart ReadCalcMethod(TIniFile& settings)
{
    TCalcMethodStart start;
    IsZtde = settings.ReadBool(kReadSection, kModeKey, false);
    start.isZtde = IsZtde;
    // A missing tip key reads false, so the dialog's box starts ticked.
    start.dontShowAgain = !settings.ReadBool(kReadSection, kTipKey, false);
    return start;
}

TPairTexts PrepareSymbolChange(TAppAttob& att)
{
    FillDefaultDelimiters(att);
    // If either side of the second bracket is empty, both become "*", so the pair reads "**".
    if (att.Kua2B.empty() || att.Kua2E.empty()) {
        att.Kua2B.assign(1, kOff);
        att.Kua2E.assign(1, kOff);
    }
    return {PairText(att.MemB, att.MemE), PairText(att.Kua1B, att.Kua1E), PairText(att.Kua2B, att.Kua2E)};
}

bool ApplyCalcMethod(TIniFile& settings, const TCalcMethodAnswer& answer, TAppAttob* att, ports::Prompts& prompts)
{
    IsZtde = answer.isZtde;
    // Mode and tip are saved before any check, so they hold even when the symbol change is skipped
    // or declined.
    settings.WriteBool(kWriteSection, kModeKey, IsZtde);
    settings.WriteBool(kWriteSection, kTipKey, !answer.dontShowAgain);
    if (!answer.changeSymbols || !answer.changed || !att)
        return false;
    if (prompts.messageBox(gbk("你确定要更改计算符号吗？这可能会影响当前工程的计算"), gbk("禾岚提示"),
                           ports::MsgIcon::Question, ports::MsgButtons::OKCancel) != ports::MsgResult::OK)
        return false;
    StorePair(answer.chosen.comment, att->MemB, att->MemE);
    StorePair(answer.chosen.bracket1, att->Kua1B, att->Kua1E);
    StorePair(answer.chosen.bracket2, att->Kua2B, att->Kua2E);
    return true;
}

} // namespace calcmethod
