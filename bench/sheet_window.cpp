// The sheet window on the offscreen platform, as the user meets it: the real string grid over the item
// grid, painted. Opening a part, switching between two parts, a keystroke in the expression editor within a
// line and one that wraps across the line's end, and taking 100 items out and putting them back with the
// sheet's redisplay, and the same 100 items deleted and block-pasted through the sheet's commands. Beside each time ("ms" or "us") the same operation runs in the same process with the
// string grid detached from its model ("model_ms"/"model_us"), which is what the sheet costs without Qt.
// Keystrokes also print the key's handling alone, before anything is painted ("key_us").
// Argument: items in the part.

#include "workspace/sheet/window/app_li_frm.h"

#include "workspace/sheet/sheet_controller.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "core/view/grid_model.h"
#include "platform/grid_table_adapter.h"
#include "platform/string_grid.h"
#include "tests/support/fake_prompts.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include "bench/qt_bench_main.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using cp936::gbk;

namespace {

constexpr int kTreeNodeOfFirstPart = 1;
constexpr int kJssCol = 5;
constexpr int kChanged = 100; // items taken out and put back

void AddItems(TPartOb* part, int count, int seed)
{
    for (int i = 0; i < count; ++i) {
        auto* item = new TGGOb;
        item->Mc = gbk(i % 7 == 0 ? "1-23|人工挖土方" : "砖基础");
        item->DW = gbk("立方米");
        item->Jss = gbk(i % 5 == 0 ? "（１８．６＋０．３×２）×１．２×１．５＋（６．６－０．６）×１．０×１．５＋２"
                                   : "１２．５×４０");
        item->Memo = i % 3 == 0 ? gbk("基槽说明") : std::string();
        item->JG = i + seed;
        item->State = 1;
        part->GGList->AddOb(item);
    }
}

TPartOb* AddPart(TAppList& project, const char* name, int items, int seed)
{
    auto* part = new TPartOb;
    part->Mc = gbk(name);
    part->GGList = std::make_unique<TGGList>();
    AddItems(part, items, seed);
    project.AddOb(part);
    return part;
}

// Pixels repainted, summed over every widget that paints (children paint over their parents, so an area
// can count more than once): what a step costs the screen.
class PaintedArea : public QObject {
public:
    PaintedArea() { QApplication::instance()->installEventFilter(this); }
    ~PaintedArea() override { QApplication::instance()->removeEventFilter(this); }
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;
    long long pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) {
                pixels += static_cast<long long>(r.width()) * r.height();
                if (qEnvironmentVariableIsSet("BENCH_PAINTS"))
                    qInfo("%s %s %dx%d+%d+%d", watched->metaObject()->className(),
                          qPrintable(watched->objectName()), r.width(), r.height(), r.x(), r.y());
            }
        }
        return false;
    }
};

double Seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A sheet window over a project of three parts: two of the given size and one of a single item.
struct SheetWindow {
    QTemporaryDir dir;
    testing_support::FakePrompts prompts;
    TGcOb gc;
    TAppList project;
    TAppLiFrm* w = nullptr;
    TPartOb* first = nullptr;

    explicit SheetWindow(int items)
    {
        ResetGlobals();
        RegisterModelClasses();
        QDir(dir.path()).mkpath(QString::fromUtf8("工程文件"));
        SetAppPath(dir.path().toStdString());
        NumColWidth = 38, PartColWidth = 63, TypeColWidth = 284, UnitColWidth = 40, SLColWidth = 81;
        CalcColWidth = 350;
        CalcBKClr = 0x00FFFFFF, MemoBKClr = 0x00E0FFFF, QdBkClr = 0x00FFE8D0;
        DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
        ResFormat = "%0.2f";
        gc.Mc = gbk("测试工程");
        project.AttOb = std::make_unique<TAppAttob>();
        first = AddPart(project, "土石方工程", items, 0);
        AddPart(project, "砌筑工程", items, 1);
        AddPart(project, "零星工程", 1, 2);
        CurGcOb = &gc;
        CurAppList = &project;
        w = new TAppLiFrm(nullptr, &prompts);
        AppLiFrm = w;
        w->resize(1200, 800);
        w->show();
        w->DispTv();
        Settle();
    }
    ~SheetWindow()
    {
        SaveOnExit = false;
        delete AppLiFrm;
        CurAppList = nullptr;
        CurGcOb = nullptr;
        ResetGlobals();
    }

    // Layout, timers of no delay and the paint: what happens before the user sees the change.
    static void Settle()
    {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    void Open(int partNode)
    {
        w->SelectTreeNode(partNode);
        Settle();
    }

    // Runs f with the string grid away from its model, then shows the model again.
    double ModelOnly(const std::function<void()>& f)
    {
        view::GridModel& g = w->sgCalc->grid();
        g.removeListener(w->sgCalc);
        g.removeListener(&w->sgCalc->adapter());
        const double s = Seconds([&] {
            f();
            QApplication::processEvents();
        });
        g.addListener(&w->sgCalc->adapter());
        g.addListener(w->sgCalc);
        view::UpdateScope shown(g);
        return s;
    }

    // The expression editor on the first line of the item in the middle of the first part, caret at its end.
    void EditMiddleItem(const std::string& jss)
    {
        TGGOb* middle = first->GGList->GetObject(first->GGList->Count() / 2);
        middle->Jss = jss;
        w->sbRefushClick();
        w->sgCalc->scrollToCell(kJssCol, middle->BeRow);
        Settle();
        const QRect cell = w->sgCalc->cellRect(kJssCol, middle->BeRow);
        QMouseEvent press(QEvent::MouseButtonPress, cell.center(), w->sgCalc->viewport()->mapToGlobal(cell.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->sgCalc->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, cell.center(),
                            w->sgCalc->viewport()->mapToGlobal(cell.center()), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w->sgCalc->viewport(), &release);
        Settle();
        Key(Qt::Key_End, QString());
    }

    void Key(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w->JssEdt, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w->JssEdt, &release);
    }
};

void BM_OpenPart(benchmark::State& state)
{
    SheetWindow s(static_cast<int>(state.range(0)));
    const int small = kTreeNodeOfFirstPart + 2;
    for (auto _ : state) {
        state.PauseTiming();
        s.Open(small);
        state.ResumeTiming();
        s.Open(kTreeNodeOfFirstPart);
    }
    s.Open(small);
    const double model = s.ModelOnly([&] { s.w->SelectTreeNode(kTreeNodeOfFirstPart); });
    state.counters["model_ms"] = model * 1e3;
    state.counters["rows"] = s.w->sgCalc->grid().rowCount();
}

void BM_SwitchParts(benchmark::State& state)
{
    SheetWindow s(static_cast<int>(state.range(0)));
    int part = kTreeNodeOfFirstPart;
    for (auto _ : state) {
        part = part == kTreeNodeOfFirstPart ? kTreeNodeOfFirstPart + 1 : kTreeNodeOfFirstPart;
        s.Open(part);
    }
    part = part == kTreeNodeOfFirstPart ? kTreeNodeOfFirstPart + 1 : kTreeNodeOfFirstPart;
    const double model = s.ModelOnly([&] { s.w->SelectTreeNode(part); });
    state.counters["model_ms"] = model * 1e3;
    state.counters["rows"] = s.w->sgCalc->grid().rowCount();
}

// Keystrokes alternate between typing a digit and deleting it, so the item keeps its size.
void Keystrokes(benchmark::State& state, bool acrossTheLineEnd)
{
    SheetWindow s(static_cast<int>(state.range(0)));
    s.Open(kTreeNodeOfFirstPart);
    // Across the line's end the caret stands before the line's last byte: each keystroke wraps onto a new
    // line or back.
    s.EditMiddleItem(acrossTheLineEnd ? std::string(static_cast<std::size_t>(CharsPerLine), '1') : gbk("２×３＋"));
    bool add = true;
    double handling = 0; // the key's handling up to the paint
    int strokes = 0;
    auto stroke = [&] {
        handling += Seconds([&] {
            if (add)
                s.Key(Qt::Key_1, QStringLiteral("1"));
            else
                s.Key(Qt::Key_Backspace, QString());
        });
        ++strokes;
        add = !add;
        SheetWindow::Settle();
    };
    PaintedArea painted;
    for (auto _ : state)
        stroke();
    state.counters["painted_px"] = static_cast<double>(painted.pixels) / std::max(strokes, 1);
    state.counters["key_us"] = handling * 1e6 / std::max(strokes, 1);
    constexpr int kModelStrokes = 20;
    const double model = s.ModelOnly([&] {
        for (int i = 0; i < kModelStrokes; ++i)
            stroke();
    });
    state.counters["model_us"] = model * 1e6 / kModelStrokes;
    state.counters["rows"] = s.w->sgCalc->grid().rowCount();
}

void BM_KeystrokeWithinALine(benchmark::State& state) { Keystrokes(state, false); }
void BM_KeystrokeAcrossTheLineEnd(benchmark::State& state) { Keystrokes(state, true); }

// 100 items in the middle taken out, shown, put back, shown.
void BM_DeleteAndInsertItems(benchmark::State& state)
{
    SheetWindow s(static_cast<int>(state.range(0)));
    s.Open(kTreeNodeOfFirstPart);
    TGGList& list = *s.first->GGList;
    const int at = list.Count() / 2;
    std::vector<TZqOb*> taken;
    auto removeAndInsert = [&] {
        for (int i = 0; i < kChanged; ++i)
            taken.push_back(list.Extract(at));
        s.w->sbRefushClick();
        SheetWindow::Settle();
        for (int i = kChanged - 1; i >= 0; --i)
            list.InsertOb(at, taken[static_cast<std::size_t>(i)]);
        taken.clear();
        s.w->sbRefushClick();
        SheetWindow::Settle();
    };
    for (auto _ : state)
        removeAndInsert();
    const double model = s.ModelOnly(removeAndInsert);
    state.counters["model_ms"] = model * 1e3;
    state.counters["rows"] = s.w->sgCalc->grid().rowCount();
}

// The user's delete of 100 selected items in the middle (the question answered) and the block paste of
// them back where they were, each with the sheet's redisplay, through the tool strip under the grid.
// "delete_ms" and "paste_ms" split the time.
void BM_DeleteAndBlockPasteItems(benchmark::State& state)
{
    SheetWindow s(static_cast<int>(state.range(0)));
    s.Open(kTreeNodeOfFirstPart);
    sheet::TSheetController& c = s.w->Controller();
    TGGList& list = *s.first->GGList;
    const int at = list.Count() / 2;
    auto click = [&](const char* name) {
        s.w->findChild<QToolButton*>(name)->click();
        SheetWindow::Settle();
    };
    double deleting = 0;
    double pasting = 0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        view::GridModel& g = c.Grid();
        g.clearRowSelection();
        for (int i = at; i < at + kChanged; ++i)
            g.setRowSelected(list.GetObject(i)->BeRow, true);
        c.Edited().Load(list.GetObject(at));
        click("copyspd");
        state.ResumeTiming();
        deleting += Seconds([&] { click("DDeletespd"); });
        state.PauseTiming();
        // The item before the gap current, its first row clicked last: the copies go right after it.
        c.Edited().Load(list.GetObject(at - 1));
        c.Edited().SetRow(list.GetObject(at - 1)->BeRow);
        state.ResumeTiming();
        pasting += Seconds([&] { click("btnBlockPaste"); });
        ++rounds;
    }
    state.counters["delete_ms"] = deleting * 1e3 / std::max(rounds, 1);
    state.counters["paste_ms"] = pasting * 1e3 / std::max(rounds, 1);
    state.counters["items"] = list.Count();
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(30000); }

BENCHMARK(BM_OpenPart)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchParts)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeWithinALine)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeAcrossTheLineEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteAndInsertItems)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAndBlockPasteItems)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
