// The totals page in the real window: the tab shows a part's totals with their codes, the panel's buttons work,
// and the workbooks it writes read back in an independent reader.

#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/model/item_eval.h"
#include "core/ui/wisp_edit.h"
#include "core/text/cp936.h"
#include "platform/string_grid.h"

#include "workspace/sheet/sheet_controller.h"

#include "support/typed_keys.h"
#include "support/xlsx_readback.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <array>
#include <memory>

using cp936::gbk;

namespace {

// The cells of the active sheet as "A1=text@" lines (the "@" when the cell has the text format).
QString ReadBack(const QString& path)
{
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess p;
    p.start(python, {"-c",
                     "import sys, openpyxl\n"
                     "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                     "for row in ws.iter_rows():\n"
                     "    for c in row:\n"
                     "        if c.value is not None:\n"
                     "            print(c.coordinate + '=' + str(c.value) + ('@' if c.number_format == '@' else ''))\n",
                     path});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return "failed: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class AppLiFrmTotalsTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    // The totals exported by the page's button as a 05 workbook, read back.
    std::optional<xlsx_readback::Sheet> Export05()
    {
        const QString book05 = dir->filePath("05.xlsx");
        prompts.fileAnswers = {book05.toStdString()};
        w->cbExportSelect->setCurrentIndex(0);
        QTest::mouseClick(w->btnExportTj, Qt::LeftButton);
        return xlsx_readback::Read(book05.toStdString());
    }

    void ClickTab(int index)
    {
        QTabBar* bar = w->pgcProject->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        ResFormat = "%0.2f";
        IsZtde = true;
        NewProject("示例工程");
        auto* part = NewPart("土石方工程");
        struct Spec {
            const char *mc, *dw;
            double jg;
        };
        for (const Spec& s : {Spec{"1-1|平整场地", "m2", 120.5}, Spec{"1-23|挖基槽土方", "m3", 1.0 / 3},
                              Spec{"4-1|砖基础", "m3", 12.5}}) {
            auto* item = new TGGOb;
            item->Mc = gbk(s.mc);
            item->DW = std::string(s.dw);
            item->JG = s.jg;
            item->Jss = std::string("1");
            item->DeLb = gbk("土建");
            part->GGList->AddOb(item);
        }
        part->GGList->DoRefGGType();
        project->AddOb(part);
        QVERIFY(ShowWindow(false));
        IsZtde = true; // quota-direct: the items carry their codes
        ShowFirstPart();
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void totalsTabShowsThePartWithCodesAndExportsWorkbooks()
    {
        ClickTab(1);
        QCOMPARE(w->pgcProject->currentIndex(), 1);
        view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Code, 1)), QString("TJ1-1"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 2)), QString("0.33"));
        QVERIFY(w->pnlHZOperation->isEnabled());
        const QString shot = qEnvironmentVariable("TOTALS_SHOT");
        if (!shot.isEmpty())
            w->grab().save(shot);

        const QString book05 = dir->filePath("05.xlsx");
        prompts.fileAnswers = {book05.toStdString()};
        w->cbExportSelect->setCurrentIndex(0);
        QTest::mouseClick(w->btnExportTj, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(prompts.messages.back().text == gbk("导出成功!") ? "ok" : "no"), QString("ok"));
        const QString back05 = ReadBack(book05);
        QVERIFY2(back05.startsWith(QString::fromUtf8("A1=序号\nB1=项目类别\nC1=项目编号\nD1=项目名称\nE1=数量")), qPrintable(back05));
        QVERIFY2(back05.contains(QString::fromUtf8("C2=TJ1-1\nD2=平整场地\nE2=120.5\nF2=m2")), qPrintable(back05));
        // Numbers and quantities are numbers in the format the grid shows; the frames end with the last row.
        const auto sheet05 = xlsx_readback::Read(book05.toStdString());
        QVERIFY(sheet05);
        QCOMPARE(sheet05->maxRow, 4);
        const std::pair<const char*, std::array<const char*, 3>> cells05[] = {
            {"A2", {"n", "1", "0"}},      {"E2", {"n", "120.5", "0.00"}}, {"A4", {"n", "3", "0"}},
            {"E3", {"n", "0.33", "0.00"}}, {"C2", {"s", "TJ1-1", "General"}}, {"E1", {"s", "数量", "General"}},
        };
        for (const auto& [at, want] : cells05) {
            const xlsx_readback::Cell& c = sheet05->cells.at(at);
            QCOMPARE(QString::fromStdString(c.type + "|" + c.value + "|" + c.numberFormat),
                     QString::fromUtf8(want[0]) + "|" + QString::fromUtf8(want[1]) + "|" + QString::fromUtf8(want[2]));
            QVERIFY(c.framed);
        }

        const QString book04 = dir->filePath("04.xlsx");
        prompts.fileAnswers = {book04.toStdString()};
        w->cbExportSelect->setCurrentIndex(1);
        QTest::mouseClick(w->btnExportTj, Qt::LeftButton);
        QCOMPARE(ReadBack(book04), QString::fromUtf8("B2=编号\nC2=名称\nD2=单位\nE2=工程量\n"
                                                     "B3=TJ1-1@\nC3=平整场地\nD3=m2\nE3=120.50@\n"
                                                     "B4=TJ1-23@\nC4=挖基槽土方\nD4=m3\nE4=0.33@\n"
                                                     "B5=TJ4-1@\nC5=砖基础\nD5=m3\nE5=12.50@\n"));
        // The columns are as wide as their texts, as in the item grid's workbook: the names are not cut.
        const auto sheet04 = xlsx_readback::Read(book04.toStdString());
        QVERIFY(sheet04);
        for (const char* col : {"B", "C", "D", "E"})
            QVERIFY2(sheet04->widths.count(col), col);
        QVERIFY2(sheet04->widths.at("C") > sheet04->widths.at("D"), "the name column is wider than the unit column");
    }

    // A result the item cannot hold (beyond the range of a double) is a math error with the result 0: in the error
    // colour on the items page, 0 in the totals and in the 05 workbook. A result the totals show with an exponent
    // is still a number there.
    void aResultBeyondADoubleIsAMathErrorAndLargeResultsStayNumbers()
    {
        ErrorClr = 0x000000FF;
        TGGList& items = *project->GetObject(0)->GetGgList();
        const auto retype = [&](int index, const QString& typed) {
            ClickCell(calccol::Expression, items.GetObject(index)->BeRow, w->JssEdt);
            QTest::keyClick(w->JssEdt, Qt::Key_End);
            QTest::keyClick(w->JssEdt, Qt::Key_Backspace);
            for (const QChar ch : typed)
                testing_support::TypeCharacter(w->JssEdt, ch);
        };
        retype(0, "1e308*10");
        retype(2, "1e40");
        retype(1, "2"); // leaving the third item evaluates it
        const TGGOb* overflowed = items.GetObject(0);
        QCOMPARE(overflowed->Jss, gbk("1e308×10"));
        QCOMPARE(overflowed->State, static_cast<std::int32_t>(gsFailed));
        QCOMPARE(overflowed->JG, 0.0);
        const view::GridModel& calc = w->sgCalc->grid();
        QCOMPARE(QString::fromStdString(calc.cell(calccol::Quantity, overflowed->BeRow)), QString("0.00"));
        QCOMPARE(calc.fontColor(calccol::Expression, overflowed->BeRow), ErrorClr);
        QCOMPARE(items.GetObject(2)->JG, 1e40);

        ClickTab(1);
        const view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("0.00"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 3)), QString("1E40"));
        const auto sheet05 = Export05();
        QVERIFY(sheet05);
        const std::pair<const char*, const char*> cells[] = {{"E2", "n|0|0.00"}, {"E4", "n|1e+40|0E+00"}};
        for (const auto& [at, want] : cells) {
            const xlsx_readback::Cell& c = sheet05->cells.at(at);
            QCOMPARE(QString::fromStdString(c.type + "|" + c.value + "|" + c.numberFormat), QString(want));
        }
    }

    // A total beyond the range of a double is an error like an item's result: a summary head whose details
    // add up beyond it is 0 in the error colour, and merging two totals that add up beyond it leaves 0, on
    // the page, in the stored totals and in the 05 workbook.
    void aTotalBeyondADoubleIsAnErrorWithZero()
    {
        ErrorClr = 0x000000FF;
        TPartOb* part = NewPart("超大");
        struct Spec {
            const char *mc, *part, *jss, *dw;
        };
        for (const Spec& s : {Spec{"1-1|平整场地", "", "1.7e308", "m2"}, Spec{"1-1|平整场地", "", "1.7e308", "m2"},
                              Spec{"1-2|基础", "基础", "", "m3"}, Spec{"甲", "", "1.7e308", "m3"},
                              Spec{"乙", "", "1.7e308", "m3"}}) {
            auto* item = new TGGOb;
            item->Mc = gbk(s.mc);
            item->Part = gbk(s.part);
            item->Jss = std::string(s.jss);
            item->DW = std::string(s.dw);
            part->GGList->AddOb(item);
        }
        project->AddOb(part);
        w->EvaluateAllItems();
        w->DispTv();
        w->SelectTreeNode(2);
        TGGList& items = *part->GGList;
        const TGGOb* head = items.GetObject(2);
        QCOMPARE(head->State, static_cast<std::int32_t>(gsFailed));
        QCOMPARE(head->JG, 0.0);
        const view::GridModel& calc = w->sgCalc->grid();
        QCOMPARE(QString::fromStdString(calc.cell(calccol::Quantity, head->BeRow)), QString("0.00"));
        QCOMPARE(calc.fontColor(calccol::Expression, head->BeRow), ErrorClr);

        ClickTab(1);
        const view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("1.7E308"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 3)), QString("0.00"));
        QTest::mouseClick(w->btnMarge, Qt::LeftButton);
        QCOMPARE(t.rowCount(), 3);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, 1)), QString("0.00"));
        QCOMPARE(part->HZList->GetObject(0)->SL, 0.0);

        const auto sheet05 = Export05();
        QVERIFY(sheet05);
        for (const char* at : {"E2", "E3"}) {
            const xlsx_readback::Cell& c = sheet05->cells.at(at);
            QCOMPARE(QString::fromStdString(c.type + "|" + c.value), QString("n|0"));
        }
    }

    // An export that cannot be written names the file and the cause, and says the file is unchanged.
    void anExportIntoAFileUsedAsAFolderSaysWhy()
    {
        const QString blocker = dir->filePath("文件");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const std::string book = (blocker + "/x.xlsx").toStdString();
        prompts.fileAnswers = {book};
        ClickTab(1);
        w->cbExportSelect->setCurrentIndex(0);
        QTest::mouseClick(w->btnExportTj, Qt::LeftButton);
        QCOMPARE(prompts.messages.back().text, gbk("导出失败：") + cp936::fromUtf8Lossy(book) +
                                                   gbk("\r\n路径中有一个文件占了文件夹的位置\r\n磁盘上的文件没有改动。"));
        QCOMPARE(prompts.messages.back().caption, gbk("导出提示"));
    }

    void itemGridExportHasNumbersFittedColumnsAndFramesOnlyOnItsRows()
    {
        sheet::SheetExports& x = w->Controller().Exports();
        std::string opened;
        x.OpenDocument = [&opened](const std::string& path) { opened = path; };
        const QString book = dir->filePath("items.xlsx");
        prompts.fileAnswers = {book.toStdString()};
        w->PmiExport->trigger();
        QCOMPARE(QString::fromStdString(opened), book);

        const auto sheet = xlsx_readback::Read(book.toStdString());
        QVERIFY(sheet);
        const view::GridModel& grid = w->sgCalc->grid();
        int lastRow = 0; // the last grid row with a text, from 0
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.colCount(); ++c)
                if (!grid.cell(c, r).empty())
                    lastRow = r;
        QVERIFY2(grid.rowCount() > lastRow + 1, "the grid has empty rows after its items");
        QCOMPARE(sheet->maxRow, lastRow + 1);
        // The first item: its number and quantity are numbers, its expression a text.
        const xlsx_readback::Cell& number = sheet->cells.at("A3");
        QCOMPARE(QString::fromStdString(number.type + number.value + "|" + number.numberFormat), QString("n1|0"));
        const xlsx_readback::Cell& quantity = sheet->cells.at("E3");
        QCOMPARE(QString::fromStdString(quantity.type + quantity.value + "|" + quantity.numberFormat),
                 QString("n120.5|0.00"));
        QCOMPARE(QString::fromStdString(sheet->cells.at("F3").type), QString("s"));
        for (const char* col : {"A", "B", "C", "D", "E", "F"})
            QVERIFY2(sheet->widths.count(col), col);
        QVERIFY2(sheet->widths.at("C") > sheet->widths.at("A"), "the name column is wider than the number column");
    }

    void projectNodeDisablesThePanel()
    {
        ClickTab(1);
        w->SelectTreeNode(0);
        QVERIFY(!w->pnlHZOperation->isEnabled());
        QCOMPARE(w->sgTatol->grid().rowCount(), 4);
    }
};

QTEST_MAIN(AppLiFrmTotalsTest)
#include "app_li_frm_totals_qtest.moc"
