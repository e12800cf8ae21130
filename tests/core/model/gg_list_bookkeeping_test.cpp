// The list's quick paths against the plain walks they stand in for: a row's owner found by halving (after
// layouts, re-wraps, insertions and removals) and the types refreshed around one changed item.

#include "model_support.h"

#include "core/globals/global_var.h"
#include "core/view/grid_model.h"
#include "core/view/progress_bar.h"

#include <memory>
#include <ostream>
#include <random>
#include <vector>

using namespace modeltest;

namespace {

class ListBookkeeping : public ModelTest {};

// The owner as the layout defines it: the first item whose rows hold the row.
TGGOb* FirstOwner(const TGGList& list, int row)
{
    for (int i = 0; i < list.Count(); ++i) {
        TGGOb* item = list.GetObject(i);
        if (item && row >= item->BeRow - 1 && row <= item->BeRow + 2 * item->RowCout - 2)
            return item;
    }
    return nullptr;
}

void ExpectOwnersAsLaidOut(const TGGList& list, int rows, const char* step)
{
    for (int row = -1; row <= rows + 2; ++row)
        ASSERT_EQ(list.GetObByRow(row), FirstOwner(list, row)) << step << ", row " << row;
    for (int i = 0; i < list.Count(); ++i)
        ASSERT_EQ(list.IndexOfItem(list.GetObject(i)), i) << step;
}

TEST_F(ListBookkeeping, RowsMapToTheirItemsThroughEveryChangeOfTheLayout)
{
    TGGList list;
    for (int i = 0; i < 40; ++i)
        list.AddOb(MakeItem({"砖基础" + std::to_string(i), i % 9 == 0 ? "①轴" : "", std::string(i % 4 * 15, '1'),
                             1, i % 3 == 0 ? "说明" : ""}));
    view::GridModel grid{6, 2, 1, 1};
    view::ProgressBarModel bar;
    list.DisplayAll(&grid, &bar, false);
    ExpectOwnersAsLaidOut(list, grid.rowCount(), "laid out");

    // A re-wrap that grows and one that shrinks move every later item.
    list.RearrangePos({"1", "2", "3", "4"}, 10, false);
    ExpectOwnersAsLaidOut(list, grid.rowCount() + 8, "grown");
    list.RearrangePos({"1"}, 25, false);
    ExpectOwnersAsLaidOut(list, grid.rowCount() + 8, "shrunk");

    // A new item before the next layout has no rows, and one placed over another's rows while it waits is
    // found first where they overlap, as the walk finds it.
    TGGOb* unlaid = MakeItem({"新增", "", "1"});
    list.InsertOb(5, unlaid);
    ExpectOwnersAsLaidOut(list, grid.rowCount() + 8, "inserted");
    TGGOb* placed = MakeItem({"插入", "", "1"});
    placed->BeRow = list.GetObject(20)->BeRow;
    placed->RowCout = 1;
    list.InsertOb(21, placed);
    ExpectOwnersAsLaidOut(list, grid.rowCount() + 8, "overlapping");

    // Removals (by row, as the sheet's delete takes them), a copy pasted back, and note rows hidden.
    list.DeleteByRow({list.GetObject(3)->BeRow, list.GetObject(30)->BeRow - 1});
    ExpectOwnersAsLaidOut(list, grid.rowCount() + 8, "deleted");
    list.DisplayAll(&grid, &bar, false);
    TGGList copied;
    list.CopyByRow({list.GetObject(7)->BeRow, list.GetObject(8)->BeRow}, copied);
    for (int i = copied.Count() - 1; i >= 0; --i)
        list.InsertOb(12, copied.Extract(i));
    ExpectOwnersAsLaidOut(list, grid.rowCount(), "pasted");
    grid.setTag(1);
    list.DisplayAll(&grid, &bar, false);
    ExpectOwnersAsLaidOut(list, grid.rowCount(), "notes hidden");
    // Handed out and changed: the list's first item taken out through the items themselves (and freed here,
    // as the list no longer owns it).
    const std::unique_ptr<TZqOb> takenOut(list.Items().front());
    list.Items().erase(list.Items().begin());
    ExpectOwnersAsLaidOut(list, grid.rowCount(), "changed from outside");
}

struct ItemState {
    std::string jss, hzJss;
    double jg;
    int type;
    bool operator==(const ItemState&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ItemState& s)
    {
        return out << "{type " << s.type << ", JG " << s.jg << ", Jss \"" << s.jss << "\", HzJss \"" << s.hzJss << "\"}";
    }
};

std::vector<ItemState> StateOf(const TGGList& list)
{
    std::vector<ItemState> state;
    for (int i = 0; i < list.Count(); ++i) {
        const TGGOb* item = list.GetObject(i);
        state.push_back({item->Jss, item->HzJss, item->JG, item->GGType});
    }
    return state;
}

// A random item: head (location, no expression), detail (no location, no bar) or ordinary (a bar).
void Randomise(TGGOb& item, std::mt19937& random)
{
    const unsigned kind = random() % 3;
    item.Part = kind == 0 ? gbk("①轴") : std::string();
    item.Mc = kind == 2 ? "1-1|" + gbk("挖土") : gbk("砖基础");
    item.Jss = kind == 0 || random() % 5 == 0 ? std::string() : "2*3";
    item.JG = static_cast<double>(random() % 50);
}

TEST_F(ListBookkeeping, TypesRefreshedAroundOneItemMatchAWholeWalk)
{
    std::mt19937 random(17);
    for (int round = 0; round < 400; ++round) {
        TGGList walked;
        TGGList local;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            auto* item = new TGGOb;
            Randomise(*item, random);
            walked.AddOb(item);
            local.AddOb(item->CopySelf());
        }
        // Twice: the first walk may zero results that heads above have already summed.
        for (int walk = 0; walk < 2; ++walk) {
            walked.DoRefGGType();
            local.DoRefGGType();
        }
        // One item changes (its kind, expression or result), then each list refreshes its own way.
        const int changed = static_cast<int>(random() % static_cast<unsigned>(count));
        std::mt19937 same = random;
        Randomise(*walked.GetObject(changed), random);
        Randomise(*local.GetObject(changed), same);
        walked.DoRefGGType();
        ASSERT_TRUE(local.RefreshTypesOf(local.GetObject(changed)));
        ASSERT_EQ(StateOf(local), StateOf(walked)) << "round " << round << ", item " << changed;
    }
    TGGList other;
    TGGOb stranger;
    EXPECT_FALSE(other.RefreshTypesOf(&stranger));
    EXPECT_FALSE(other.RefreshTypesOf(nullptr));
}

} // namespace
