#pragma once
// What the calculation sheet's bill grid and bill tree show, as plain data: the grid and tree views fill
// themselves from these. Texts are code page 936.

#include "core/billdb/qd.h"

#include <string>
#include <string_view>
#include <vector>

class TQdDbClass;
class ITreeView;
namespace view {
class Grid;
}

// A node of the three-level bill catalogue: a speciality, a sub-division or an item group.
struct TQdCatalogueNode {
    std::string Text;    // the name shown
    std::string CodeKey; // the bill code
    std::vector<TQdCatalogueNode> Children;
};

class TQdfun {
public:
    TQdfun() = delete;

    // The grid's rows below its header, in order: row i (from 1) shows record i-1 with bh in column 1,
    // mc in column 2 and dw in column 3. A failing query gives no rows (the header stays alone).
    static std::vector<TQdRecord> QdGridRows(std::string_view Code, TQdDbClass& Db);

    // The catalogue: specialities in order, each with its sub-divisions, each with its item groups. A
    // query that fails contributes no nodes.
    static std::vector<TQdCatalogueNode> QdCatalogue(TQdDbClass& Db);

    // The sheet's bill grid: every row below the header cleared, then one row per bill item whose code
    // begins with Code (number, bh, mc, dw); the header alone when the query fails.
    static void DisplayQdGrid(std::string_view Code, view::Grid& Grid, TQdDbClass& Db);
    // The bill tree rebuilt as the catalogue: each node shows its name and keeps its bill code as CodeKey;
    // the nodes carry no model object.
    static void DisplayQdTv(ITreeView& Tree, TQdDbClass& Db);
};
