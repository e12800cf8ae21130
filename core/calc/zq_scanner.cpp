// The scanner of TZqParser: reads the token at the scan position (FErrorPos, 1-based) of the
// pre-processed expression. The position always stands at the start of a character: identifiers and
// variables walk double-byte characters whole, so a trail byte is never read as an operator or bracket.

#include "core/calc/zq_number.h"
#include "core/calc/zq_parser.h"
#include "core/calc/zq_tables.h"
#include "core/globals/global_var.h"
#include "core/text/cp936.h"

using namespace zqcalc;

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Only ASCII letters change, so lead and trail bytes of Chinese names compare as they stand.
constexpr char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Operators written in full width that the scanner reads as they stand: the first four of WideOps.
constexpr int WideOperatorCount = 4;

} // namespace

// Advances the position past the token, so the next scan starts there.
void TZqParser::SetToken(std::uint8_t token, std::size_t length)
{
    Token = token;
    TokenLen = static_cast<std::uint16_t>(length);
    FErrorPos = static_cast<std::uint16_t>(FErrorPos + length);
}

void TZqParser::NextToken()
{
    std::size_t pos = FErrorPos;
    const std::size_t n = Expression.size();
    // Only ' ' is skipped: folding and comment blanking have already turned full-width blanks and
    // comments into it.
    while (pos <= n && At(pos) == ' ')
        ++pos;
    FErrorPos = static_cast<std::uint16_t>(pos);
    if (pos > n) {
        SetToken(tkEnd, 0);
        return;
    }
    const char c = At(pos);
    // Length 0 leaves the position on the "!".
    if (c == '!') {
        SetToken(tkErrorMark, 0);
        return;
    }
    // A full-width operator is tried before digits and identifiers, so its lead byte is not taken
    // as the start of a name.
    const char wide = GetWideOp();
    if (wide == 0) {
        if (isDigit(c) || c == '.') {
            ScanNumber();
            return;
        }
        // "<" starts a variable; a letter or a lead byte starts a function name, MOD or a
        // variable.
        if (c == '<' || isLetter(c) || cp936::isLeadByte(c)) {
            ScanIdentifier();
            return;
        }
    }
    const char op = wide != 0 ? wide : c;
    const std::size_t length = wide != 0 ? 2 : 1;
    switch (op) {
    case '+': SetToken(tkPlus, length); return;
    case '-': SetToken(tkMinus, length); return;
    case '*': SetToken(tkTimes, length); return;
    case '/': SetToken(tkDivide, length); return;
    case '^': SetToken(tkPower, length); return;
    case '(': SetToken(tkOpen, length); return;
    case ')': SetToken(tkClose, length); return;
    default: break;
    }
    // Both pairs give the same tokens and the automaton sees only tkOpen and tkClose, so a bracket
    // of one pair can close one of the other.
    const int b = static_cast<unsigned char>(c);
    if (b == FKua1B)
        SetToken(tkOpen, 1);
    else if (b == FKua1E)
        SetToken(tkClose, 1);
    else if (b == FKua2B)
        SetToken(tkOpen, 1);
    else if (b == FKua2E)
        SetToken(tkClose, 1);
    else
        SetToken(tkBad, 0); // the error step leaves the position on this character
}

char TZqParser::GetWideOp() const
{
    const std::size_t pos = FErrorPos;
    // Two bytes must remain from the position on.
    if (pos + 1 > Expression.size())
        return 0;
    const char lead = At(pos);
    const char trail = At(pos + 1);
    for (int i = 0; i < WideOperatorCount; ++i)
        if (WideOps[2 * i] == lead && WideOps[2 * i + 1] == trail)
            return AsciiOps[i];
    return 0;
}

void TZqParser::ScanNumber()
{
    const std::size_t start = FErrorPos;
    const std::size_t n = Expression.size();
    // The characters taken from the expression (at most MaxNumberText) and, for each byte of the text
    // handed to the conversion, the position it came from.
    char text[MaxNumberText + 2];
    // Room for up to 80 taken characters plus the '0' added before a leading dot.
    std::uint16_t from[MaxNumberText + 2];
    std::size_t length = 0;
    std::size_t taken = 0;
    std::size_t pos = start;
    auto keep = [&](char c, std::size_t at) {
        text[length] = c;
        from[length++] = static_cast<std::uint16_t>(at);
    };

    // A leading dot gets a '0' in front, so ".5" is converted as "0.5".
    const bool leadingDot = At(pos) == '.';
    if (leadingDot)
        keep('0', pos);
    while (pos <= n && taken < MaxNumberText) {
        const char c = At(pos);
        // Blanks are taken but not kept, so "1 000" reads as 1000. After a leading dot a second
        // '.' ends the number; otherwise further dots are kept and the conversion refuses them.
        if (!(isDigit(c) || c == ' ' || (c == '.' && !(leadingDot && taken > 0))))
            break;
        if (c != ' ')
            keep(c, pos);
        ++pos;
        ++taken;
    }
    if (taken == 1 && leadingDot) { // "." alone is no number
        SetToken(tkBad, 0);
        return;
    }
    // "E" counts only when another character follows it; an E at the very end is left to the next
    // token.
    if (taken < MaxNumberText && pos < n && upper(At(pos)) == 'E') {
        keep('E', pos);
        ++pos;
        ++taken;
        if (taken < MaxNumberText && pos <= n) {
            const char c = At(pos);
            if (c == '+' || c == '-') {
                keep(c, pos);
                ++pos;
                ++taken;
            } else if (pos < n && static_cast<unsigned char>(c) == 0xA3 &&
                       (static_cast<unsigned char>(At(pos + 1)) == 0xAB ||
                        static_cast<unsigned char>(At(pos + 1)) == 0xAD)) {
                keep(static_cast<unsigned char>(At(pos + 1)) == 0xAB ? '+' : '-', pos);
                pos += 2;
                ++taken;
            }
        }
        // At most six digits or blanks are read for the exponent.
        for (int k = 0; k < 6 && taken < MaxNumberText && pos <= n; ++k) {
            const char c = At(pos);
            if (!isDigit(c) && c != ' ')
                break;
            if (c != ' ')
                keep(c, pos);
            ++pos;
            ++taken;
        }
    }

    const TNumberResult r = ConvertNumber(std::string_view(text, length));
    Token = tkNumber;
    // The loop ends at once on this error code, without the Error action's step back, so the
    // position set here stands.
    if (r.Status == TNumberStatus::Invalid) {
        MathError = true;
        FErrorCode = ErrInvalidNumber;
        TokenLen = 0;
        // The failing index maps back to a position in the expression. For example, "1.2.3"
        // converts up to index 3, the position of the second '.'.
        FErrorPos = static_cast<std::uint16_t>(r.FailIndex < length ? from[r.FailIndex] : pos);
        return;
    }
    // A value beyond the range is still a number token with value 0; only MathError marks it.
    if (r.Status == TNumberStatus::OutOfRange)
        MathError = true;
    Current.Value = r.Status == TNumberStatus::Ok ? r.Value : 0;
    // The length counts every position spanned, blanks included.
    TokenLen = static_cast<std::uint16_t>(pos - start);
    FErrorPos = static_cast<std::uint16_t>(pos);
}

std::size_t TZqParser::IdentifierRun() const
{
    const std::size_t n = Expression.size();
    std::size_t pos = FErrorPos;
    // Letters, digits, '_' and whole double-byte characters make up the run; '<' is none of these,
    // so a variable gives a run of 0, and no name matches.
    while (pos <= n) {
        const char c = At(pos);
        // charLengthAt takes a 0-based index, hence pos - 1.
        if (cp936::isLeadByte(c))
            pos += cp936::charLengthAt(Expression, pos - 1);
        else if (isLetter(c) || isDigit(c) || c == '_')
            ++pos;
        else
            break;
    }
    return pos - FErrorPos;
}

bool TZqParser::IsFunc(std::string_view name, std::size_t runLength)
{
    // The name must match the whole run, so "SQRTX" is not SQRT and "SQR" cannot match the start
    // of "SQRT".
    if (runLength != name.size())
        return false;
    const std::size_t start = FErrorPos;
    for (std::size_t i = 0; i < runLength; ++i)
        if (upper(At(start + i)) != name[i])
            return false;
    Current.Name.fill(0);
    // Every name in FuncNames and MOD has at most six bytes, so the copy is never cut short.
    for (std::size_t i = 0; i < runLength && i < MaxFuncName; ++i)
        Current.Name[i] = upper(At(start + i));
    FErrorPos = static_cast<std::uint16_t>(start + runLength);
    return true;
}

void TZqParser::ScanIdentifier()
{
    const std::size_t start = FErrorPos;
    const std::size_t run = IdentifierRun();
    // IsFunc moves the position only on a match, so each name is tried from the same start.
    for (const TFuncName& f : FuncNames)
        if (IsFunc(f.Name, run)) {
            Token = tkFunction;
            TokenLen = static_cast<std::uint16_t>(run);
            return;
        }
    // MOD is tried only after every function name.
    if (IsFunc(ModName, run)) {
        Token = tkMod;
        TokenLen = static_cast<std::uint16_t>(run);
        return;
    }
    const bool found = IsVar();
    // A variable is handed on as a number. When none is found, TokenLen is 0 while IsVar has
    // already advanced the position, so the error position lies just past the scanned text.
    Token = found ? tkNumber : tkBad;
    TokenLen = found ? static_cast<std::uint16_t>(FErrorPos - start) : 0;
}

bool TZqParser::IsVar()
{
    const std::size_t start = FErrorPos;
    const std::size_t n = Expression.size();
    std::size_t pos = start;
    // Walking whole characters keeps a trail byte equal to '>' from ending the name. The name runs
    // to the first '>' inclusive, or to the end of the text when none follows.
    while (pos <= n) {
        const char c = At(pos);
        pos += cp936::charLengthAt(Expression, pos - 1);
        if (c == '>')
            break;
    }
    FErrorPos = static_cast<std::uint16_t>(pos);
    bool found = false;
    // Without a handler, found stays false and the token is bad; the handler writes the value
    // straight into Current.
    if (OnGetVar)
        OnGetVar(*this, std::string_view(Expression).substr(start - 1, pos - start), Current.Value, found);
    return found;
}
