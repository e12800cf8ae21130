#pragma once
// Texts of the conversion: expression lines of the 2002 edition split into name, expression and note,
// and the kind of quota library told from a quota number or a library name. All texts are code page 936;
// searches walk characters, so a trail byte never starts a match.

#include <cstddef>
#include <string>
#include <string_view>

namespace impora {

class TZqBase;

struct JssParts {
    std::string Name;
    std::string Expression;
};

// Byte position of the first whole-character occurrence of needle, or npos.
std::size_t FindCharText(std::string_view text, std::string_view needle);

// True when the line marks a result: "=" or its full-width form "＝".
bool HasResultMark(std::string_view jss);

// Name before the first ":" (or, without one, the first "："), expression after it, cut before its first
// result mark.
JssParts SplitJssName(std::string_view text);

// The description without as many bytes as the expression's name prefix and colon take; a cut never
// splits a character of the description.
std::string GetJssMemo(std::string_view exprText, std::string_view descText);

// Expression lines (TJssOb items) that hold a result mark; 0 for no list.
int GetJssResultCount(const TZqBase* lines);

// "建筑", "装饰", "市政", "安装", "园林", "修缮" from the quota number's prefix, or empty.
std::string GetDeLbByBh(std::string_view quotaNumber);

// The kind of a quota library from words in its name, or empty.
std::string GetDeLbByDek(std::string_view libraryName);

} // namespace impora
