#pragma once
// The sheet's bill pane ("清单导航"): the bill-item library opened with the sheet, its catalogue in the bill
// tree and, for the selected catalogue node, the bill items whose code begins with the node's code in the
// bill grid. A missing library leaves the tree empty and the grid with its header alone.

#include "core/billdb/qd_db_class.h"

#include <string>

class TMyCustomTreeView;
class TMyTreeNode;
namespace view {
class Grid;
}

namespace sheet {

class BillPane {
public:
    // Opens the library at the given path (UTF-8); the tree and grid are the window's and outlive the pane.
    BillPane(const std::string& libraryFile, TMyCustomTreeView& tree, view::Grid& grid);
    BillPane(const BillPane&) = delete;
    BillPane& operator=(const BillPane&) = delete;

    TQdDbClass& Db() { return db_; }

    // The sheet's show: the catalogue into the tree, and the grid for its first node.
    void Show();
    // A catalogue node was selected: the grid lists its bill items (nothing for no node).
    void TvQdChange(TMyTreeNode* node);

private:
    TQdDbClass db_;
    TMyCustomTreeView& tree_;
    view::Grid& grid_;
};

} // namespace sheet
