#pragma once
// One bill item and the rows of the bill-item library's catalogue. Texts are code page 936.

#include <string>

class TQd {
public:
    std::string mc; // name
    std::string dw; // unit
    std::string bh; // code
};

// A record of Data: a bill item as the library lists it.
struct TQdRecord {
    std::string bh, mc, dw;
};

// A record of Zylb: a speciality.
struct TZylbRecord {
    int ID = 0;
    std::string zymc, bh;
};

// A record of Fcb: a sub-division of a speciality.
struct TFcbRecord {
    int ID = 0;
    std::string fc, bh;
};

// A record of Fsb: an item group of a sub-division.
struct TFsbRecord {
    std::string fs, bh;
};
