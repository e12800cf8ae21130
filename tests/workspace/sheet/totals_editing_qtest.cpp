// Editing the totals page's number and name cells in the real window, with real keys and clicks: every way an
// edit ends stores what was typed in the totals row, but Escape, which drops it.

#include "sheet_window_support.h"

#include "core/model/hz_rows.h"
#include "core/text/cp936.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "support/focus_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using cp936::gbk;

namespace {

using testing_support::GridLineEditorShown;
using testing_support::PressOnFocus;
using testing_support::TypeIntoFocus;

} // namespace

class TotalsEditingTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

private slots:
    // One part of three items, each with unit m3, expression 1 and category 土建, is shown with its
    // totals page, tab 1, open. IsZtde is set true, unlike the item-list mode of the other totals
    // tests.
    void init()
    {
        QVERIFY(OpenProgramFolder());
        ResFormat = "%0.2f";
        IsZtde = true;
        NewProject("示例工程");
        auto* part = NewPart("土石方工程");
        // Each name holds a code and a name joined by "|".
        for (const char* name : {"1-1|平整场地", "1-23|挖基槽土方", "4-1|砖基础"}) {
            auto* item = new TGGOb;
            item->Mc = gbk(name);
            item->DW = std::string("m3");
            item->Jss = std::string("1");
            item->DeLb = gbk("土建");
            part->GGList->AddOb(item);
        }
        part->GGList->DoRefGGType();
        project->AddOb(part);
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        QTabBar* bar = w->pgcProject->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(w->pgcProject->currentIndex(), 1);
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void eachEndOfAnEditStoresTheTextInTheTotalsRow()
    {
        // Every way an edit can end; only Escape drops the typed text.
        enum class End { Return, Enter, Tab, Backtab, Down, OtherCell, OtherRow, Panel, CloseWindow, Escape };
        // nextCol and nextRow: Return and Enter keep the cell, Down moves to row 3, Tab goes from
        // code to name and Shift+Tab back, a click lands where it clicked, and the panel click and
        // Escape leave the cell as it was.
        const struct {
            const char* name;
            int col;
            End end;
            bool stored;
            int nextCol, nextRow; // where a key typed next lands; 0: the window closed
        } cases[] = {
            {"Return", hzcol::Name, End::Return, true, hzcol::Name, 2},
            {"Enter", hzcol::Code, End::Enter, true, hzcol::Code, 2},
            {"Tab", hzcol::Code, End::Tab, true, hzcol::Name, 2},
            {"Shift+Tab", hzcol::Name, End::Backtab, true, hzcol::Code, 2},
            {"Down", hzcol::Name, End::Down, true, hzcol::Name, 3},
            {"click on another cell", hzcol::Name, End::OtherCell, true, hzcol::Code, 2},
            {"click on another row", hzcol::Code, End::OtherRow, true, hzcol::Code, 3},
            {"click on the panel below", hzcol::Name, End::Panel, true, hzcol::Name, 2},
            {"closing the window", hzcol::Name, End::CloseWindow, true, 0, 0},
            {"Escape", hzcol::Name, End::Escape, false, hzcol::Name, 2},
        };
        for (const auto& c : cases) {
            // The closing-window case leaves w null, so the next case reopens the window and its
            // totals page.
            if (!w) {
                QVERIFY(ShowWindow(true));
                ShowFirstPart();
                QTabBar* bar = w->pgcProject->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            }
            platform::TStringGrid& grid = *w->sgTatol;
            view::GridModel& g = grid.grid();
            // Row 2 is set back to code 1-23 and name 挖基槽土方 in both the row object and the grid
            // before each case, so every case starts from the same text.
            auto* row = dynamic_cast<THZOb*>(g.rowObject(2));
            QVERIFY(row);
            row->DEMC = gbk("挖基槽土方");
            row->DEBH = "1-23";
            g.setCell(hzcol::Name, 2, row->DEMC);
            g.setCell(hzcol::Code, 2, row->DEBH);
            // The text expected back when the edit is dropped.
            const std::string before = c.col == hzcol::Name ? row->DEMC : row->DEBH;

            // Clicking the cell and then typing opens the grid's line editor with the typed text.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(c.col, 2).center());
            const QString typed = c.col == hzcol::Code ? QStringLiteral("B9-3") : QStringLiteral("人工挖沟槽");
            TypeIntoFocus(typed);
            QVERIFY2(GridLineEditorShown(grid), c.name);
            switch (c.end) {
            case End::Return: PressOnFocus(Qt::Key_Return); break;
            case End::Enter: PressOnFocus(Qt::Key_Enter, Qt::KeypadModifier); break;
            case End::Tab: PressOnFocus(Qt::Key_Tab); break;
            case End::Backtab: PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier); break;
            case End::Down: PressOnFocus(Qt::Key_Down); break;
            case End::OtherCell:
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(hzcol::Code, 2).center());
                break;
            case End::OtherRow:
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(c.col, 3).center());
                break;
            case End::Panel:
                // Clicks 3 pixels inside the panel's right edge, halfway down.
                QTest::mouseClick(w->pnlHZOperation, Qt::LeftButton, {},
                                  QPoint(w->pnlHZOperation->width() - 3, w->pnlHZOperation->height() / 2));
                break;
            case End::CloseWindow: w->close(); break;
            case End::Escape: PressOnFocus(Qt::Key_Escape); break;
            }
            // Runs pending events so that the ended edit has settled before the checks.
            QCoreApplication::processEvents();
            QVERIFY2(!GridLineEditorShown(grid), c.name);
            const std::string stored = c.col == hzcol::Name ? row->DEMC : row->DEBH;
            // The row object and the grid cell must both hold the typed text in GBK, or the old
            // text after Escape.
            QVERIFY2(stored == (c.stored ? platform::toGbk(typed) : before), c.name);
            QVERIFY2(g.cell(c.col, 2) == (c.stored ? platform::toGbk(typed) : before), c.name);
            // nextRow 0 marks the closed window: it is deleted and w dropped, and the next case
            // shows it again.
            if (!c.nextRow) {
                CloseWindow();
                continue;
            }
            // Focus back on the grid itself shows the edit ended; typing 7 and Return there then
            // shows which cell is current.
            QVERIFY2(QApplication::focusWidget() == &grid, c.name);
            TypeIntoFocus(QStringLiteral("7"));
            PressOnFocus(Qt::Key_Return);
            QVERIFY2(g.cell(c.nextCol, c.nextRow) == "7", c.name);
        }
    }
};

QTEST_MAIN(TotalsEditingTest)
#include "totals_editing_qtest.moc"
