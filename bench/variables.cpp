// What a change of a variable costs, driven through the sheet's controller over the plain grid model the way
// the user waits for it. Each case runs beside its peer in the same run:
//   - a keystroke on a variable of a 20-item reference part beside 100 000 items in 20 parts that all name
//     it, and beside the same items naming no variable;
//   - a keystroke on the root of a chain of variables (each item the one before plus one), 10 000 and 1 000;
//   - the first show of another part after 100 keystrokes on the variable it names, and one evaluation of
//     that part's items;
//   - opening a project whose 200 000 items naming a variable were never shown (rows 0, results stale), also
//     with that part shown, and 所有计算项目重新计算 on the same project;
//   - a reference part of 1 000 items each naming the other 999: opened, recalculated, settled.

#include "bench/sheet_typing.h"
#include "workspace/sheet/sheet_controller.h"

#include "core/calc/zq_parser.h"
#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/model/variable_settle.h"
#include "core/text/cp936.h"
#include "core/view/tree_view.h"
#include "tests/support/fake_prompts.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using cp936::gbk;

TGGOb* NewItem(const std::string& name, const std::string& jss)
{
    auto* item = new TGGOb;
    item->Mc = name;
    item->Jss = jss;
    return item;
}

// A part of the project: the reference part when refer is set.
TPartOb* AddPart(TAppList& project, const std::string& name, bool refer)
{
    auto* part = new TPartOb;
    part->Mc = name;
    part->IsRefer = refer;
    part->GGList = std::make_unique<TGGList>();
    project.AddOb(part);
    return part;
}

std::string VariableName(int i) { return gbk("墙") + std::to_string(i); }

// The sheet over a project the caller fills; Open shows its parts tree and the first part.
struct Sheet {
    view::GridModel grid;
    TMyCustomTreeView tree;
    testing_support::FakePrompts prompts;
    sheet::SheetView view;
    TGcOb gc;
    TAppList project;
    std::unique_ptr<sheet::TSheetController> c;

    Sheet()
    {
        ResetGlobals();
        RegisterModelClasses();
        ResFormat = "%0.2f";
        CalcColWidth = 350;
        gc.Mc = gbk("工程");
        CurGcOb = &gc;
        CurAppList = &project;
        project.AttOb = std::make_unique<TAppAttob>();
    }
    ~Sheet()
    {
        c.reset();
        CurAppList = nullptr;
        CurGcOb = nullptr;
    }

    void Open()
    {
        c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, view);
        c->Lifecycle().FormShow();
        CharsPerLine = 48;
        tree.OnChange = [this](TMyTreeNode* n) { c->Parts().MyTvChange(n); };
        c->Parts().DispTv();
        Show(0);
    }
    // Shows the part at the index (the tree's node of the part); the command ends as the window ends it.
    void Show(int part)
    {
        tree.SetSelected(tree.GetNodeFromIndex(1 + part));
        c->CommandEnded();
    }
    // The expression editor on the item's expression, the caret at its end.
    void EditExpression(TGGOb* item)
    {
        grid.setCurrentCell(calccol::Expression, item->BeRow);
        c->Cells().PlaceEditor(sheet::EditorId::Jss, calccol::Expression, item->BeRow);
        c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
    }
    void Type(char ch) { benchsheet::TypeKey(*c, ch); }
    void Backspace() { benchsheet::TypeBackspace(*c); }
    // A digit typed, or taken back: the variable's value changes on every keystroke.
    void Keystroke(bool& add)
    {
        if (add)
            Type('1');
        else
            Backspace();
        add = !add;
    }
};

// A reference part of 20 variables, the first "墙0" = 2×3 being edited; beside it 20 parts of 5 000 items.
void FillWide(Sheet& s, bool naming)
{
    TPartOb* refs = AddPart(s.project, gbk("变量"), true);
    for (int i = 0; i < 20; ++i)
        refs->GGList->AddOb(NewItem(VariableName(i), gbk("２×３")));
    for (int p = 0; p < 20; ++p) {
        TPartOb* part = AddPart(s.project, gbk("分部") + std::to_string(p), false);
        for (int i = 0; i < 5000; ++i)
            part->GGList->AddOb(NewItem(gbk("砖基础"), naming ? gbk("＜墙0＞×２") : gbk("２×２")));
    }
}

void KeystrokeBeside(benchmark::State& state, bool naming)
{
    Sheet s;
    FillWide(s, naming);
    s.Open();
    s.EditExpression(s.project.GetObject(0)->GGList->GetObject(0));
    bool add = true;
    for (auto _ : state)
        s.Keystroke(add);
}

void BM_KeystrokeBeside100000ItemsNamingIt(benchmark::State& state) { KeystrokeBeside(state, true); }
void BM_KeystrokeBeside100000ItemsNamingNone(benchmark::State& state) { KeystrokeBeside(state, false); }
BENCHMARK(BM_KeystrokeBeside100000ItemsNamingIt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeBeside100000ItemsNamingNone)->Unit(benchmark::kMillisecond);

// A chain in the reference part: 墙0 = 2×3, 墙i = <墙i-1>+1; the keystroke on 墙0.
void KeystrokeOnChain(benchmark::State& state)
{
    Sheet s;
    TPartOb* refs = AddPart(s.project, gbk("变量"), true);
    refs->GGList->AddOb(NewItem(VariableName(0), gbk("２×３")));
    for (int i = 1; i < state.range(0); ++i)
        refs->GGList->AddOb(NewItem(VariableName(i), gbk("＜") + VariableName(i - 1) + gbk("＞＋１")));
    s.Open();
    s.EditExpression(refs->GGList->GetObject(0));
    bool add = true;
    for (auto _ : state)
        s.Keystroke(add);
}
BENCHMARK(KeystrokeOnChain)->Name("BM_KeystrokeOnChainRoot")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

constexpr int kShownItems = 10000;

// The reference part, and one other part of 10 000 items naming 墙0.
void FillShown(Sheet& s)
{
    TPartOb* refs = AddPart(s.project, gbk("变量"), true);
    for (int i = 0; i < 20; ++i)
        refs->GGList->AddOb(NewItem(VariableName(i), gbk("２×３")));
    TPartOb* part = AddPart(s.project, gbk("分部"), false);
    for (int i = 0; i < kShownItems; ++i)
        part->GGList->AddOb(NewItem(gbk("砖基础"), gbk("＜墙0＞×２")));
}

void BM_FirstShowAfter100Keystrokes(benchmark::State& state)
{
    Sheet s;
    FillShown(s);
    s.Open();
    bool add = true;
    for (auto _ : state) {
        state.PauseTiming();
        s.Show(0);
        s.EditExpression(s.project.GetObject(0)->GGList->GetObject(0));
        for (int k = 0; k < 100; ++k)
            s.Keystroke(add);
        state.ResumeTiming();
        s.Show(1);
    }
}
BENCHMARK(BM_FirstShowAfter100Keystrokes)->Unit(benchmark::kMillisecond);

// The peer: the other part's items evaluated once, with the sheet's variable lookup.
void BM_OneEvaluationOfTheShownPart(benchmark::State& state)
{
    Sheet s;
    FillShown(s);
    s.Open();
    TGGList* list = s.project.GetObject(1)->GGList.get();
    TZqParser& parser = s.c->Context().Parser();
    for (auto _ : state)
        for (int i = 0; i < list->Count(); ++i)
            EvaluateItem(parser, *list->GetObject(i));
}
BENCHMARK(BM_OneEvaluationOfTheShownPart)->Unit(benchmark::kMillisecond);

constexpr int kStaleItems = 200000;

// The reference part shown first; a part of 200 000 items naming 墙0 never shown: rows 0, results stale.
void FillStale(Sheet& s, bool naming = true)
{
    TPartOb* refs = AddPart(s.project, gbk("变量"), true);
    refs->GGList->AddOb(NewItem(VariableName(0), gbk("２×３")));
    TPartOb* part = AddPart(s.project, gbk("分部"), false);
    for (int i = 0; i < kStaleItems; ++i) {
        TGGOb* item = NewItem(gbk("砖基础"), naming ? gbk("＜墙0＞×２") : gbk("１×２"));
        item->JG = 1;
        item->State = gsEvaluated;
        part->GGList->AddOb(item);
    }
}

void BM_OpenWithStaleItems(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        FillStale(*s);
        state.ResumeTiming();
        s->Open();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWithStaleItems)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opened, then the part of stale items shown: they are evaluated then.
void OpenAndShowTheOtherPart(benchmark::State& state, bool naming)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        FillStale(*s, naming);
        state.ResumeTiming();
        s->Open();
        s->Show(1);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
void BM_OpenAndShowTheStalePart(benchmark::State& state) { OpenAndShowTheOtherPart(state, true); }
BENCHMARK(BM_OpenAndShowTheStalePart)->Unit(benchmark::kMillisecond)->Iterations(1);
// Its peer: the same part naming no variable, so nothing to evaluate before it is shown.
void BM_OpenAndShowAPartNamingNone(benchmark::State& state) { OpenAndShowTheOtherPart(state, false); }
BENCHMARK(BM_OpenAndShowAPartNamingNone)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peer of the one above: the same part shown again once settled, what showing it costs anyway.
void BM_ShowTheSettledPart(benchmark::State& state)
{
    Sheet s;
    FillStale(s);
    s.Open();
    s.Show(1);
    for (auto _ : state) {
        state.PauseTiming();
        s.Show(0);
        state.ResumeTiming();
        s.Show(1);
    }
}
BENCHMARK(BM_ShowTheSettledPart)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RecalculateAllOnTheSameProject(benchmark::State& state)
{
    Sheet s;
    FillStale(s);
    s.Open();
    for (auto _ : state)
        s.c->Items().RecalculateAll();
}
BENCHMARK(BM_RecalculateAllOnTheSameProject)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1 000 variables, each the sum of all the others: every one a cycle. Opened, recalculated, and the
// settling alone.
constexpr int kEachOther = 1000;

void FillEachOther(Sheet& s)
{
    std::vector<std::string> names;
    for (int i = 0; i < kEachOther; ++i)
        names.push_back(VariableName(i));
    TPartOb* refs = AddPart(s.project, gbk("变量"), true);
    for (int i = 0; i < kEachOther; ++i) {
        std::string jss;
        for (int k = 0; k < kEachOther; ++k)
            if (k != i)
                jss += (jss.empty() ? "" : gbk("＋")) + gbk("＜") + names[static_cast<std::size_t>(k)] + gbk("＞");
        refs->GGList->AddOb(NewItem(names[static_cast<std::size_t>(i)], jss));
    }
}

void BM_OpenEachNamingTheOther999(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        FillEachOther(*s);
        state.ResumeTiming();
        s->Open();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenEachNamingTheOther999)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RecalculateEachNamingTheOther999(benchmark::State& state)
{
    Sheet s;
    FillEachOther(s);
    s.Open();
    for (auto _ : state)
        s.c->Items().RecalculateAll();
}
BENCHMARK(BM_RecalculateEachNamingTheOther999)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SettleEachNamingTheOther999(benchmark::State& state)
{
    Sheet s;
    FillEachOther(s);
    TZqParser parser;
    for (auto _ : state)
        SettleVariables(parser, &s.project, s.project.GetObject(0));
}
BENCHMARK(BM_SettleEachNamingTheOther999)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
