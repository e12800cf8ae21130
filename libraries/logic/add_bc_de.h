#pragma once
// Filing a quota of the calculation sheet in the user's supplementary library, without the dialog: what the
// dialog shows at start and what "确定" does to the library and to the item. Texts are code page 936.
//
// An existing quota is found by its exact number across every chapter, whatever the number looks like: a
// number that begins with a library code (TJ, JZ, ...) is a number of this library like any other, so filing
// it a second time asks to overwrite instead of adding a duplicate.

#include <string>
#include <string_view>
#include <vector>

namespace ports {
class Prompts;
}
class TSectionList;
class TGGOb;
class TDEOb;

// The chapter a new quota goes to when the dialog's chapter text is empty, and the index a new chapter gets.
inline constexpr std::string_view kAutoChapterNameUtf8 = "自动补充章节";
inline constexpr std::string_view kNewChapterIndex = "999";

// The dialog's fields as "确定" reads them.
struct BcDeInput {
    std::string DeBh;    // 定额编号
    std::string DeMc;    // 定额名称
    std::string DW;      // 定额单位
    std::string Sx;      // 石子类型, possibly empty
    std::string SecName; // 定额章节
};

// What the dialog lists at start: the library's chapter names in order, and the common units from the
// program folder's "系统设置.ini" ([常用单位] 单位, split at commas).
std::vector<std::string> BcChapterNames(const TSectionList* list);
std::vector<std::string> CommonUnits();

// The first quota of the library whose number equals the number exactly, in any chapter; nothing for an
// empty number or no library.
TDEOb* FindBcDe(TSectionList* list, std::string_view number);

// "确定": files the quota in the library (asking before it overwrites one of the same number; Cancel leaves
// the library as it was) and then points the item at it. Without a library nothing changes; without an item
// only the library does.
void FileBcDe(const BcDeInput& input, TSectionList* list, TGGOb* item, ports::Prompts& prompts);
