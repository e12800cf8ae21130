#pragma once
// Evaluating one calculation item, the same wherever an item is evaluated (the sheet while typing and on
// leaving an item, totals, reports, the project tools): an expression line folded to its stored form as
// typed, the text evaluated while the user is still typing, the item's result and state from its
// expression, and the colour its expression lines take from that state. Texts are code page 936;
// positions are bytes.

#include "core/globals/global_var.h"

#include <cstdint>
#include <string>
#include <string_view>

class TAppList;
class TGGList;
class TGGOb;
class TPartOb;
class TZqParser;

// What the last evaluation of an item gave; stored with the item (TGGOb::State).
enum TGGState : std::int32_t { gsNotEvaluated = 0, gsEvaluated = 1, gsFailed = 2 };

// An expression line as typed: "=" and "＝" dropped, ASCII "+-*/[]" as "＋－×÷［］". The caret follows
// the characters before it.
void FoldExpressionLine(std::string& text, int& caret);

// Whether two bytes are one of the full-width arithmetic operators "＋－×÷".
bool IsArithOp(std::string_view twoBytes);

// The text without trailing blanks and without one trailing full-width arithmetic operator ("＋－×÷"):
// what is evaluated while the user is still typing.
std::string ExpressionToEvaluate(std::string_view jss);

// What the parser gives for an expression: its value as computed (also after an error) and whether it
// failed. A value that does not fit the item's result (a double: beyond its range, or not a number) is a
// failure with the value 0.
struct TEvaluation {
    long double value = 0;
    bool failed = false;
    TGGState State() const { return failed ? gsFailed : gsEvaluated; }
};
TEvaluation Evaluate(TZqParser& parser, const std::string& expression);

// The live result of an expression being typed: its text as ExpressionToEvaluate leaves it.
TEvaluation EvaluateTyped(TZqParser& parser, std::string_view jss);

// The item's result and state from an expression: evaluated, or failed with the result 0.
void EvaluateInto(TZqParser& parser, TGGOb& item, const std::string& expression);
// The item's result and state from its own expression, as typing leaves it.
void EvaluateItem(TZqParser& parser, TGGOb& item);

// Evaluates every item of the list in order and ends with its types and its summary heads' totals refreshed
// (a head's own blank expression evaluates to 0; its total is the sum of its details).
void EvaluateList(TZqParser& parser, TGGList& list);
// Every list of the project, the reference part's first, since every other item reads its values; nothing
// for no project.
void EvaluateProject(TZqParser& parser, TAppList* project, const TPartOb* refPart);

// Why the expression cannot be evaluated when the reason is its length, the evaluator reading at most
// 65,534 bytes: a variable it names longer than that ("变量名超过65534字节，无法计算！"), or the text itself
// ("计算式超过65534字节，无法计算！"). Empty for an expression within the limit.
std::string LengthFailureText(std::string_view jss);

// The colour of an item's expression text for its state: RightClr evaluated, ErrorClr failed, DefClr else.
TColor ItemTextColor(std::int32_t state);
