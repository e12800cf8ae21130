#pragma once
// TZqParser turns one calculation expression (code page 936 text) into an 80-bit value: it folds
// full-width characters, blanks comments, scans tokens and runs a table-driven shift-reduce automaton.
// Every failure is reported through HasError, ErrorCode and ErrorPos; nothing is thrown or shown.
//
// Use: set the six delimiters (once per project), set Expression, call Parse, read HasError and Value.
// Parse is not re-entrant: OnGetVar runs inside it and must not start another Parse on the same object.

#include "core/calc/zq_functions.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TZqParser {
public:
    // Name is the variable's text as written, "<" and ">" included; Found is false on entry.
    using TGetVarEvent =
        std::function<void(TZqParser& Sender, std::string_view Name, long double& Value, bool& Found)>;
    using TErrorEvent = std::function<void(TZqParser& Sender, std::uint8_t ErrorCode)>;

    // Syntax error codes; 0 with HasError is a math error.
    static constexpr std::uint8_t ErrStackFull = 1;
    static constexpr std::uint8_t ErrOperandExpected = 3;
    static constexpr std::uint8_t ErrOperatorExpected = 4;
    static constexpr std::uint8_t ErrOpenExpected = 5;
    static constexpr std::uint8_t ErrCloseExpected = 6;
    static constexpr std::uint8_t ErrInvalidNumber = 7;

    static constexpr int StackSize = 60;
    static constexpr std::size_t MaxNumberText = 80;
    // Positions are 16-bit: a longer text is refused (stack-full error at position 1) without a parse.
    static constexpr std::size_t MaxExpressionLength = 65534;

    // The text to evaluate; Parse replaces it by its pre-processed form.
    std::string Expression;
    TGetVarEvent OnGetVar;
    // Runs at the end of a Parse that set an error code, before Value and HasError change.
    TErrorEvent OnError;
    // Delimiters: MemB/MemE open and close a comment; Kua1B/Kua1E and Kua2B/Kua2E are bracket pairs that
    // act as "(" and ")". Only a text of one single-byte character can match.
    std::string Kua1B = "{";
    std::string Kua2E = "]";
    std::string Kua1E = "}";
    std::string MemB = "\"";
    std::string Kua2B = "[";
    std::string MemE = "\"";

    void Parse();

    long double Value() const { return FValue; }
    bool HasError() const { return FHasError; }
    std::uint8_t ErrorCode() const { return FErrorCode; }
    // 1-based byte position in the pre-processed Expression; after a failed Parse it marks the error.
    std::uint16_t ErrorPos() const { return FErrorPos; }

private:
    struct TStackEntry {
        std::uint8_t State = 0;
        std::array<char, zqcalc::MaxFuncName> Name{}; // function entries only, NUL-padded
        long double Value = 0;                        // number and non-terminal entries only
    };

    // Pre-processing and the automaton.
    void Reset();
    void Prepare();
    void RunAutomaton();
    void Finish();
    bool Push(const TStackEntry& entry);
    void Shift(std::uint8_t state);
    void Reduce(std::uint8_t production);
    void ReduceValue(std::uint8_t production, const TStackEntry* popped);
    void SetMathError();

    // The scanner.
    void NextToken();
    char GetWideOp() const;
    void ScanNumber();
    void ScanIdentifier();
    std::size_t IdentifierRun() const;
    bool IsFunc(std::string_view name, std::size_t runLength);
    bool IsVar();
    void SetToken(std::uint8_t token, std::size_t length);
    char At(std::size_t pos) const { return Expression[pos - 1]; } // pos is 1-based
    std::size_t End() const { return Expression.size() + 1; }

    bool Kua1On = false;
    bool Kua2On = false;
    bool CommentsOn = false;
    TStackEntry Current;
    bool MathError = false;
    std::array<TStackEntry, StackSize> Stack{};
    std::uint8_t Count = 0;
    std::uint8_t FErrorCode = 0;
    std::uint16_t TokenLen = 0;
    std::uint8_t Token = 0;
    std::uint16_t FErrorPos = 1;
    bool FHasError = false;
    long double FValue = 0;
    // Bracket delimiters in effect for this Parse as bytes; NoDelimiter when a pair is off or a
    // delimiter cannot match.
    static constexpr int NoDelimiter = -1;
    int FKua1B = NoDelimiter, FKua1E = NoDelimiter, FKua2B = NoDelimiter, FKua2E = NoDelimiter;
};
