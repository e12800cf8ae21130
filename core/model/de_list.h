#pragma once
// The quotas of one chapter of a quota library (also saved alone as a chapter file ".sec").

#include "core/store/zq_list.h"
#include "core/store/zq_ob.h"

#include <string>
#include <string_view>

class TDEOb : public TZqOb {
    ZQ_CLASS(TDEOb)
public:
    ~TDEOb() override;

    std::string DEMC; // name
    std::string DEBH; // number, e.g. 1-23
    std::string DW;   // unit
    std::string DELB; // library type (土建 ... 安装), or "补充定额" in the supplementary library
    std::string Sx;   // attribute carried to the quantity export
    std::string PYM;  // pinyin initials of DEMC in capitals
};

class TDEList : public tzqlist {
public:
    ~TDEList() override;

    // Nothing out of range.
    TDEOb* GetObject(int index) const;
    // CopyOb of the quota; the caller owns it.
    TDEOb* CopyObject(const TDEOb* quota) const;
    // The first quota whose DEBH equals the number exactly (letter case included).
    TDEOb* FindbyDeBh(std::string_view number) const;
};
