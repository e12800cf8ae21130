#pragma once
// The two-letter codes of the quota libraries' types: TJ 土建, JZ 建筑, YL 园林, ZS 装饰, XS 修缮, SZ 市政,
// YB 用户, AZ 安装. Texts are code page 936.

#include <string>
#include <string_view>

// The code of the first type, in the order above, whose word the text contains; empty when none.
std::string LibCodeOfType(std::string_view typeText);
// The type word of a code (letters compared in capitals); empty for anything that is no code.
std::string LibTypeOfCode(std::string_view code);
// The quota library a number with "-" names by this code in front (letters compared in capitals), e.g.
// "土建2002定额库" for TJ; empty for anything that is no code.
std::string DashLibraryOfCode(std::string_view code);
// The type word a found quota's DELB takes from its library's name: the first of 建筑, 土建, 装饰, 市政,
// 园林, 修缮, 安装 that the name contains; empty when it contains none (a supplementary library).
std::string QuotaTypeOfLibraryName(std::string_view libraryName);
