// The find dialog's search on the sheet's two grids, the item grid and the totals grid, in every direction
// and scope: the same cells come in each direction's order, cut to the scope.
#include "typing_support.h"

#include "core/model/calc_columns.h"
#include "core/view/grid_find.h"

#include <functional>
#include <vector>

using cp936::gbk;
using view::CellPos;
using view::FindDirection;
using view::FindScope;

namespace sheet_test {
namespace {

class SheetFind : public TypingFixture {
protected:
    void SetUp() override
    {
        TypingFixture::SetUp();
        c->SetTotalsGrid(&totals);
        TPartOb* part = AddPart("砌筑");
        // Units apart, so that each item has its totals row.
        AddItem(part, "墙", "1", 1)->DW = gbk("m3");
        TGGOb* second = AddItem(part, "砖墙", "2", 2);
        second->DW = gbk("m2");
        second->Memo = gbk("内墙");
        AddItem(part, "墙面", "3", 3)->DW = gbk("m");
        ShowPart(1);
    }

    static std::vector<CellPos> FindAll(const view::GridModel& g, FindDirection direction, FindScope scope)
    {
        view::FindOptions o;
        o.text = gbk("墙");
        o.direction = direction;
        o.scope = scope;
        std::vector<CellPos> out;
        std::optional<CellPos> at;
        while ((at = view::FindInGrid(g, o, at)) && out.size() < 20)
            out.push_back(*at);
        return out;
    }

    // Every direction and scope against the cells the whole grid gives by rows forward and by columns
    // forward; the scope's cells are those `inScope` takes.
    static void CheckEveryWay(const view::GridModel& g, const std::vector<CellPos>& byRows,
                              const std::vector<CellPos>& byCols, const std::function<bool(FindScope, CellPos)>& inScope)
    {
        const std::vector<CellPos> backRows(byRows.rbegin(), byRows.rend()), backCols(byCols.rbegin(), byCols.rend());
        const std::pair<FindDirection, const std::vector<CellPos>*> orders[] = {
            {FindDirection::ForwardRows, &byRows},
            {FindDirection::ForwardCols, &byCols},
            {FindDirection::BackwardRows, &backRows},
            {FindDirection::BackwardCols, &backCols},
        };
        for (FindScope scope : {FindScope::Grid, FindScope::CurrentRow, FindScope::CurrentCol, FindScope::Selection}) {
            for (const auto& [direction, order] : orders) {
                std::vector<CellPos> want;
                for (CellPos p : *order)
                    if (scope == FindScope::Grid || inScope(scope, p))
                        want.push_back(p);
                EXPECT_EQ(FindAll(g, direction, scope), want)
                    << "direction " << static_cast<int>(direction) << ", scope " << static_cast<int>(scope);
            }
        }
    }

    view::GridModel totals{7, 2, 1, 1};
};

TEST_F(SheetFind, TheItemGridInEveryDirectionAndScope)
{
    // Names in column 2 of rows 2, 4, 6; the second item's note in column 5 of row 3.
    constexpr int name = calccol::Name, note = calccol::Expression;
    const std::vector<CellPos> byRows{{name, 2}, {note, 3}, {name, 4}, {name, 6}};
    const std::vector<CellPos> byCols{{name, 2}, {name, 4}, {name, 6}, {note, 3}};
    ASSERT_EQ(FindAll(grid, FindDirection::ForwardRows, FindScope::Grid), byRows);
    grid.setCurrentCell(note, 4);
    grid.setSelection({name, 3, note, 4});
    CheckEveryWay(grid, byRows, byCols, [](FindScope s, CellPos p) {
        return s == FindScope::CurrentRow ? p.row == 4
             : s == FindScope::CurrentCol ? p.col == note
                                          : p.row >= 3 && p.row <= 4;
    });
    // Notes hidden: their rows are not searched.
    c->Layout().DisMemcbClick(false);
    EXPECT_EQ(FindAll(grid, FindDirection::BackwardRows, FindScope::Grid),
              (std::vector<CellPos>{{name, 6}, {name, 4}, {name, 2}}));
}

TEST_F(SheetFind, TheTotalsGridInEveryDirectionAndScope)
{
    c->Parts().pgcProjectChange(sheet::SheetPage::Totals);
    constexpr int name = 3;
    const std::vector<CellPos> byRows{{name, 1}, {name, 2}, {name, 3}};
    ASSERT_EQ(FindAll(totals, FindDirection::ForwardRows, FindScope::Grid), byRows);
    totals.setCurrentCell(name, 2);
    totals.setSelection({1, 2, 6, 3});
    CheckEveryWay(totals, byRows, byRows, [](FindScope s, CellPos p) {
        return s == FindScope::CurrentRow ? p.row == 2 : s == FindScope::CurrentCol ? p.col == name : p.row >= 2;
    });
}

} // namespace
} // namespace sheet_test
