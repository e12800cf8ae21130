/*
 * Drives one evaluation in TZqParser. Parse resets the state, works out which delimiters are in
 * effect, refuses text that is too long or empty, pre-processes the text in place and runs the
 * shift-reduce loop. The loop asks the tables for the action of the top state and the current
 * token. Shift pushes Current, which the scanner has filled with the token's value or name; Reduce
 * pops a production's entries, computes their value into Current and pushes it under the goto
 * state. A syntax error stops the loop, whereas a math error is only recorded and parsing
 * continues; Finish then reports the outcome.
 */
#include "core/calc/zq_parser.h"

#include "core/calc/zq_arith.h"
#include "core/calc/zq_fold.h"
#include "core/calc/zq_tables.h"

#include <cstring>

using namespace zqcalc;

namespace {

// A bracket pair counts only when both sides are set and differ.
bool pairOn(const std::string& open, const std::string& close)
{
    return !open.empty() && !close.empty() && open != close;
}

// NoDelimiter (-1) never equals a byte from 0 to 255, so the scanner's comparisons simply fail for
// a pair that is off.
int delimiterByte(bool on, const std::string& delimiter)
{
    return on && IsUsableDelimiter(delimiter) ? static_cast<unsigned char>(delimiter[0]) : -1;
}

// Also true for the empty text.
bool blankOrControl(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            return false;
    return true;
}

} // namespace

void TZqParser::Parse()
{
    Reset();
    // Only emptiness is checked here; BlankComments itself ignores delimiters that cannot match.
    CommentsOn = !MemB.empty() && !MemE.empty();
    Kua1On = pairOn(Kua1B, Kua1E);
    Kua2On = pairOn(Kua2B, Kua2E);
    FKua1B = delimiterByte(Kua1On, Kua1B);
    FKua1E = delimiterByte(Kua1On, Kua1E);
    FKua2B = delimiterByte(Kua2On, Kua2B);
    FKua2E = delimiterByte(Kua2On, Kua2E);

    // Finish still runs, so OnError fires and HasError is set, with ErrorPos left at 1 by Reset.
    if (Expression.size() > MaxExpressionLength) {
        FErrorCode = ErrStackFull;
        Finish();
        return;
    }
    // The emptiness test comes before comments are blanked: a text that is only a comment is no empty text.
    if (blankOrControl(Expression)) {
        // Returns before Finish: HasError stays false from Reset and OnError is not called.
        FValue = 0;
        return;
    }
    Prepare();
    RunAutomaton();
    Finish();
}

void TZqParser::Reset()
{
    // The scan position starts at the first byte and is 1-based.
    FErrorPos = 1;
    Count = 0;
    FErrorCode = 0;
    MathError = false;
    FHasError = false;
    TokenLen = 0;
    Token = tkEnd;
}

void TZqParser::Prepare()
{
    // Folding comes first, so a delimiter written in full width (for example A3 A2, '"' plus 0x80)
    // is already ASCII when comments are sought.
    ToHalfWidth(Expression);
    if (CommentsOn)
        BlankComments(Expression, MemB, MemE);
    // An operator left at the end (the user is still typing) is dropped; a blank after it is not.
    if (!Expression.empty()) {
        const char last = Expression.back();
        // Only one operator is dropped: "2*3-" becomes "2*3", but "2*3--" keeps one "-".
        if (last == '+' || last == '-' || last == '*' || last == '/')
            Expression.pop_back();
    }
}

void TZqParser::RunAutomaton()
{
    TStackEntry bottom;
    // The bottom entry holds state 0, so the first lookup has a state to read.
    Push(bottom);
    NextToken();
    while (FErrorCode == 0) {
        // The loop also ends when Push fails, because that sets ErrStackFull.
        const TAction& action = ActionFor(Stack[Count - 1].State, Token);
        switch (action.Kind) {
        case TActionKind::Shift:
            Shift(action.Arg);
            break;
        case TActionKind::Reduce:
            Reduce(action.Arg);
            break;
        case TActionKind::Accept:
            return;
        // The scanner gives tkErrorMark for "!", which ends the parse as a math error with no
        // error code.
        case TActionKind::ErrorMark:
            MathError = true;
            return;
        case TActionKind::Error:
            FErrorCode = action.Arg;
            // SetToken has already moved the position past the token, so subtracting its length
            // points back at the token's start.
            FErrorPos = static_cast<std::uint16_t>(FErrorPos - TokenLen);
            return;
        case TActionKind::None: // no such state: the tables are complete, so this never happens
            FErrorCode = ErrOperandExpected;
            return;
        }
    }
}

void TZqParser::Finish()
{
    // OnError sees the old Value and HasError.
    if (FErrorCode != 0 && OnError)
        OnError(*this, FErrorCode);
    if (MathError || FErrorCode != 0) {
        FHasError = true;
        FValue = 0;
    } else {
        FHasError = false;
        // After Accept the top entry holds the whole expression's value.
        FValue = Stack[Count - 1].Value;
    }
}

bool TZqParser::Push(const TStackEntry& entry)
{
    // With 60 entries the nesting depth is limited; the error ends the loop through FErrorCode
    // rather than through the return value.
    if (Count >= StackSize) {
        FErrorCode = ErrStackFull;
        return false;
    }
    Stack[Count++] = entry;
    return true;
}

void TZqParser::Shift(std::uint8_t state)
{
    // Current already carries the number's value or the function's name that the scanner set for
    // this token.
    Current.State = state;
    Push(Current);
    NextToken();
}

void TZqParser::Reduce(std::uint8_t production)
{
    // For example, a binary production such as 1 pops three entries, left operand, operator and
    // right operand, leaving the state beneath on top.
    const std::uint8_t length = ProductionLength(production);
    Count = static_cast<std::uint8_t>(Count - length);
    // The popped entries stay readable in place until Current is pushed over the first of them.
    ReduceValue(production, &Stack[Count]);
    // The goto is taken from the state left under the popped entries.
    const std::uint8_t state = Count > 0 ? GotoState(production, Stack[Count - 1].State) : NoState;
    if (state == NoState) { // never: the tables are complete
        FErrorCode = ErrOperandExpected;
        return;
    }
    Current.State = state;
    Push(Current);
}

void TZqParser::ReduceValue(std::uint8_t production, const TStackEntry* popped)
{
    long double v = 0;
    bool ok = true;
    switch (production) {
    // In the binary productions the operands are the first and third popped entries, and the
    // middle one is the operator.
    case 1: ok = Add(popped[0].Value, popped[2].Value, v); break;
    case 2: ok = Subtract(popped[0].Value, popped[2].Value, v); break;
    case 4: ok = Multiply(popped[0].Value, popped[2].Value, v); break;
    case 5: ok = Divide(popped[0].Value, popped[2].Value, v); break;
    case 7: ok = Power(popped[0].Value, popped[2].Value, v); break;
    case ProdMod: ok = Modulo(popped[0].Value, popped[2].Value, v); break;
    // Productions 9 and 14 take their value from the middle entry, as in minus-operand or
    // open-value-close.
    case 9: v = -popped[1].Value; break;
    case 14: v = popped[1].Value; break;
    case 16: {
        const auto& name = popped[0].Name;
        // Name is NUL-padded, and strnlen stops at the array's end when all eight bytes are used.
        const TFuncName* func = FindFunc(std::string_view(name.data(), strnlen(name.data(), name.size())));
        ok = func != nullptr && EvalFunc(func->Func, popped[2].Value, v);
        break;
    }
    default: v = popped[0].Value; break; // 3, 6, 8, 10, 12, 15: the inner value
    }
    // The parse goes on after a math error with value 0, so a later syntax error can still set
    // ErrorCode.
    if (!ok) {
        MathError = true;
        v = 0;
    }
    Current.Value = v;
}
