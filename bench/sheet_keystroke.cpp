// One keystroke in the expression editor on an item in the middle of a part of 10 000 items, through the
// sheet's controller over the plain grid model: fold, store, evaluate, re-wrap and the grid's update.
// Keystrokes alternate between typing a digit and deleting it, so the item stays the same size; a second
// case types across the line's end, so that every keystroke inserts or removes a pair of grid rows.

#include "bench/sheet_typing.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/view/tree_view.h"
#include "tests/support/fake_prompts.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 10000;

struct Sheet {
    view::GridModel grid;
    TMyCustomTreeView tree;
    testing_support::FakePrompts prompts;
    sheet::SheetView view;
    TGcOb gc;
    TAppList project;
    std::unique_ptr<sheet::TSheetController> c;

    explicit Sheet(const std::string& startText)
    {
        ResetGlobals();
        RegisterModelClasses();
        ResFormat = "%0.2f";
        CalcColWidth = 350;
        gc.Mc = cp936::gbk("工程");
        CurGcOb = &gc;
        CurAppList = &project;
        project.AttOb = std::make_unique<TAppAttob>();
        auto* part = new TPartOb;
        part->GGList = std::make_unique<TGGList>();
        for (int i = 0; i < kItems; ++i) {
            auto* item = new TGGOb;
            item->Mc = cp936::gbk("砖基础");
            item->Jss = cp936::gbk("１２．５×４０＋（６．６－０．６）×１．０");
            item->State = gsEvaluated;
            part->GGList->AddOb(item);
        }
        project.AddOb(part);
        c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, view);
        c->Lifecycle().FormShow();
        CharsPerLine = 48;
        tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
        c->Parts().DispTv();
        tree.SetSelected(tree.GetNodeFromIndex(1));
        TGGOb* middle = part->GGList->GetObject(kItems / 2);
        middle->Jss = startText;
        c->Document().RowsChanged(false);
        grid.setCurrentCell(calccol::Expression, middle->BeRow);
        c->Cells().PlaceEditor(sheet::EditorId::Jss, calccol::Expression, middle->BeRow);
        c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
    }
    ~Sheet()
    {
        c.reset();
        CurAppList = nullptr;
        CurGcOb = nullptr;
    }

    void Type(char ch) { benchsheet::TypeKey(*c, ch); }
    void Backspace() { benchsheet::TypeBackspace(*c); }
};

void Keystrokes(benchmark::State& state, const std::string& start)
{
    Sheet s(start);
    bool add = true;
    for (auto _ : state) {
        if (add)
            s.Type('1');
        else
            s.Backspace();
        add = !add;
    }
    state.counters["rows"] = s.grid.rowCount();
}

void BM_KeystrokeWithinALine(benchmark::State& state) { Keystrokes(state, cp936::gbk("２×３＋")); }
BENCHMARK(BM_KeystrokeWithinALine)->Unit(benchmark::kMicrosecond);

// The 48th byte of the line: each keystroke wraps onto a new line or back.
void BM_KeystrokeAcrossTheLineEnd(benchmark::State& state) { Keystrokes(state, std::string(48, '1')); }
BENCHMARK(BM_KeystrokeAcrossTheLineEnd)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
