#pragma once
// TGGOb: one calculation item. Its name Mc is a free name, or (quota-direct mode) a quota or bill code and
// a name joined by "|". BeRow, RowCout and jssCont are layout state: the item owns grid rows BeRow - 1 to
// BeRow + 2 * RowCout - 2, note line i in row BeRow - 1 + 2i and expression line i in row BeRow + 2i.
//
// Row types: 2 summary head (location set, no expression), 3 detail (no location, no "|" in the name),
// 1 ordinary otherwise. GGType is the stored type, which turns a detail without a head above it into 1.

#include "core/store/zq_ob.h"

#include <cstdint>
#include <string>

namespace view {
class Grid;
}
namespace sheet {
class EditedItem;
}

enum TGGRowType : std::int32_t { ggOrdinary = 1, ggHead = 2, ggDetail = 3 };

class TGGOb : public TZqOb {
    ZQ_CLASS(TGGOb)
public:
    ~TGGOb() override;

    std::string Part;         // location
    std::string Jss;          // expression, operators in full width
    std::string Memo;         // note
    double JG = 0;            // result (a head: the sum of its details)
    std::string DW;           // unit
    std::int32_t BeRow = 0;   // grid row of the first expression line
    std::int32_t RowCout = 0; // wrapped lines shown, each a note row and an expression row
    std::int32_t State = 0;   // TGGState (core/model/item_eval.h)
    std::int32_t jssCont = 0; // wrapped expression lines
    bool IsExpand = false;    // collapsed to its first two rows
    std::string DeLb;         // library type of its quota
    std::string HzJss;        // a head's total formula: its details' results joined by "＋"
    std::int32_t GGType = 0;  // stored type (TGGRowType); 0 until first refreshed

    // The stored GGType when storedFlag is non-zero, else the type computed from the item's texts.
    int GetGgType(int storedFlag) const;
    // GGType := the computed type.
    void DoRefGGType();
    // The item's lines as the grid shows them: jssCont and RowCout become the number of wrapped expression
    // lines (a note far longer than the expression is cut first). Rows used: 2 * RowCout, at least 2.
    int LayOutLines();
    // Writes the note and expression lines laid out into column 5 from row firstRow on (note lines on the
    // rows firstRow + 2i, expression lines below them); the item stays as it is.
    void ShowLines(int firstRow, view::Grid& grid) const;
    // LayOutLines, then ShowLines.
    int Display(int firstRow, view::Grid& grid);

    // Mc before its first "|"; empty when it has none.
    std::string GetDeCode() const;
    // Mc after its first "|"; all of Mc when it has none.
    std::string GetGgName() const;
    // The code is not empty and contains "-".
    bool HasDeCode() const;
    // The two-letter code of DeLb's library type; empty when DeLb names none or Mc already starts with it.
    std::string GetLibCode() const;
    // The name as the name column shows it: the library code before a quota code.
    std::string ShownName() const;

private:
    // The item is the one being edited, stored with it. Only the item being edited (sheet::EditedItem) marks it
    // and answers whether it is marked; the file reads and writes it as the property "isEdit".
    friend class sheet::EditedItem;
    bool isEdit = false;
};

// Display of an item that may be absent: -1 without one. (Not named Display: the windowing headers
// declare a global type of that name.)
int DisplayItem(TGGOb* item, int firstRow, view::Grid& grid);
