#include "core/billdb/qd_fun.h"

#include "core/billdb/qd_db_class.h"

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
