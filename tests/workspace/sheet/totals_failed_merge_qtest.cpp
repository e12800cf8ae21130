// A merged total beyond the range of a double in the real window: the totals page shows its 0 in the error
// colour the item grid gives a failed result, the 05 workbook holds the number 0 for it, and entering the page
// again rebuilds it unmerged and unmarked.

#include "sheet_window_support.h"

#include "core/model/hz_rows.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "platform/grid_table_adapter.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"

#include "support/xlsx_readback.h"

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cstdlib>
#include <optional>
#include <utility>

using cp936::gbk;

namespace {


// The pixels of a cell as the grid paints it that are clearly of the colour wanted: text drawn in it leaves
// some, blended edges aside.
int PixelsOfColour(platform::TStringGrid& grid, int col, int row, const QColor& wanted)
{
    const QRect cell = grid.cellRect(col, row);
    if (cell.isEmpty())
        return 0;
    const QImage shot = grid.viewport()->grab(cell).toImage();
    constexpr int kTolerance = 60;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) <= kTolerance && std::abs(c.green() - wanted.green()) <= kTolerance &&
                std::abs(c.blue() - wanted.blue()) <= kTolerance)
                ++count;
        }
    return count;
}

} // namespace

class TotalsFailedMergeTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT


    // The colour the totals grid gives a cell's text; none for the grid's own.
    std::optional<QColor> Foreground(int col, int row) const
    {
        const platform::GridTableAdapter& a = w->sgTatol->adapter();
        const QVariant v = a.data(a.indexOf(col, row), Qt::ForegroundRole);
        if (!v.isValid())
            return std::nullopt;
        return v.value<QColor>();
    }

    // Every data cell of the totals grid without a colour of its own, but the one at (col, row) in the error
    // colour; none such with col -1.
    void ExpectErrorColourOnlyAt(int col, int row)
    {
        const view::GridModel& t = w->sgTatol->grid();
        for (int r = 1; r < t.rowCount(); ++r)
            for (int k = 0; k < t.colCount(); ++k) {
                const std::optional<QColor> shown = Foreground(k, r);
                const QString at = QString("cell %1,%2").arg(k).arg(r);
                if (k == col && r == row) {
                    QVERIFY2(shown, qPrintable(at));
                    QCOMPARE(*shown, platform::toQColor(ErrorClr));
                } else {
                    QVERIFY2(!shown, qPrintable(at + " has " + (shown ? shown->name() : QString())));
                }
            }
    }

    // The page's totals exported as a 05 workbook by the page's button, read back.

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        ResFormat = "%0.2f";
        DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
        NewProject("示例工程");
        TPartOb* part = NewPart("主体工程");
        struct Spec {
            const char *mc, *dw, *jss;
        };
        const Spec items[] = {{"砖墙", "m3", "1e308"}, {"抹灰", "m2", "2"}, {"砖墙", "m3", "1e308"}};
        for (const Spec& s : items) {
            auto* item = new TGGOb;
            item->Mc = gbk(s.mc);
            item->DW = s.dw;
            item->Jss = s.jss;
            part->GGList->AddOb(item);
        }
        project->AddOb(part);
        QVERIFY(ShowWindow(false));
        IsZtde = false; // item-list mode: the totals name the items
        w->EvaluateAllItems();
        ShowFirstPart();
        for (int i : {0, 2}) {
            const TGGOb* item = part->GGList->GetObject(i);
            QCOMPARE(item->JG, 1e308);
            QCOMPARE(item->State, static_cast<std::int32_t>(gsEvaluated));
        }
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void aMergedTotalBeyondADoubleShowsItsZeroAsFailed()
    {
        ClickTab(kTotalsTab);
        const view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("1E308"));
        ExpectErrorColourOnlyAt(-1, -1);
        if (QTest::currentTestFailed())
            return;

        QTest::mouseClick(w->btnMarge, Qt::LeftButton);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(t.cell(hzcol::Name, 1), gbk("砖墙"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("0.00"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 2)), QString("2.00"));
        QCOMPARE(project->GetObject(0)->HZList->GetObject(0)->SL, 0.0);
        ExpectErrorColourOnlyAt(hzcol::Quantity, 1);
        if (QTest::currentTestFailed())
            return;

        // Painted so: with neither row selected, the failed 0 is drawn in the error colour, 2.00 is not.
        w->sgTatol->grid().setCurrentCell(hzcol::Name, 2);
        w->sgTatol->grid().setSelection({hzcol::Name, 2, hzcol::Name, 2});
        QTest::qWait(0);
        const QColor error = platform::toQColor(ErrorClr);
        QVERIFY(PixelsOfColour(*w->sgTatol, hzcol::Quantity, 1, error) > 0);
        QCOMPARE(PixelsOfColour(*w->sgTatol, hzcol::Quantity, 2, error), 0);

        const auto sheet05 = ExportTotals05();
        QVERIFY(sheet05);
        QCOMPARE(prompts.messages.back().text, gbk("导出成功!"));
        const std::pair<const char*, const char*> cells[] = {
            {"D2", "s|砖墙"}, {"E2", "n|0"}, {"D3", "s|抹灰"}, {"E3", "n|2"}};
        for (const auto& [at, want] : cells) {
            QVERIFY2(sheet05->cells.count(at), at);
            const xlsx_readback::Cell& c = sheet05->cells.at(at);
            QCOMPARE(QString::fromStdString(c.type + "|" + c.value), QString::fromUtf8(want));
        }

        // Entering the page again totals the items afresh: the merge and its mark are gone.
        ClickTab(kItemsTab);
        ClickTab(kTotalsTab);
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("1E308"));
        ExpectErrorColourOnlyAt(-1, -1);
    }
};

QTEST_MAIN(TotalsFailedMergeTest)
#include "totals_failed_merge_qtest.moc"
