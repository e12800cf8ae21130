/*
 * Builds the bill grid rows and the three-level bill catalogue from TQdDbClass queries, then
 * writes them into a grid or tree view. The catalogue runs one Fcb query per speciality and one
 * Fsb query per sub-division, and each query reads its whole table again.
 */
#include "core/billdb/qd_fun.h"

#include "core/billdb/qd_db_class.h"
#include "core/view/grid.h"
#include "core/view/tree.h"

#include <string>

std::vector<TQdRecord> TQdfun::QdGridRows(std::string_view Code, TQdDbClass& Db)
{
    auto records = Db.OpenQdByPrefix(Code);
    return records ? std::move(*records) : std::vector<TQdRecord>{};
}

std::vector<TQdCatalogueNode> TQdfun::QdCatalogue(TQdDbClass& Db)
{
    std::vector<TQdCatalogueNode> tree;
    const auto specialities = Db.OpenZylb();
    if (!specialities)
        return tree;
    for (const TZylbRecord& zy : *specialities) {
        // zyNode refers into tree, which does not grow while zyNode is in use: only its Children
        // vector grows.
        TQdCatalogueNode& zyNode = tree.emplace_back(TQdCatalogueNode{zy.zymc, zy.bh, {}});
        const auto subdivisions = Db.OpenFcb(zy.ID);
        if (!subdivisions)
            continue;
        for (const TFcbRecord& fc : *subdivisions) {
            TQdCatalogueNode& fcNode = zyNode.Children.emplace_back(TQdCatalogueNode{fc.fc, fc.bh, {}});
            const auto groups = Db.OpenFsb(fc.ID);
            if (!groups)
                continue;
            for (const TFsbRecord& fs : *groups)
                fcNode.Children.push_back(TQdCatalogueNode{fs.fs, fs.bh, {}});
        }
    }
    return tree;
}

void TQdfun::DisplayQdGrid(std::string_view Code, view::Grid& Grid, TQdDbClass& Db)
{
    view::UpdateScope update(Grid);
    // Row 0 is the header and stays; rows 1 onward are cleared before the row count is set.
    if (Grid.rowCount() > 1)
        Grid.clearRows(1, Grid.rowCount() - 1);
    const std::vector<TQdRecord> rows = QdGridRows(Code, Db);
    Grid.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Grid rows count from 1 below the header, and column 0 shows that same number.
        const int row = static_cast<int>(i) + 1;
        Grid.setCell(0, row, std::to_string(row));
        Grid.setCell(1, row, rows[i].bh);
        Grid.setCell(2, row, rows[i].mc);
        Grid.setCell(3, row, rows[i].dw);
    }
}

namespace {

void addCatalogueNodes(ITreeView& tree, TMyTreeNode* parent, const std::vector<TQdCatalogueNode>& nodes)
{
    for (const TQdCatalogueNode& node : nodes) {
        // The recursion goes as deep as the catalogue's three levels.
        TMyTreeNode* added = tree.AddChildObject(parent, node.Text, nullptr);
        tree.SetCodeKey(added, node.CodeKey);
        addCatalogueNodes(tree, added, node.Children);
    }
}

} // namespace

void TQdfun::DisplayQdTv(ITreeView& Tree, TQdDbClass& Db)
{
    // The update guard covers both the clear and the rebuild.
    TTreeUpdate update(Tree);
    Tree.Clear();
    addCatalogueNodes(Tree, nullptr, QdCatalogue(Db));
}
