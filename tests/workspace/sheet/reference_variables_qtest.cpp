// A variable of the reference part changed in the real window: the item naming it in another part shows the
// new result in its grid and on the totals page, goes into a totals part and into the printed totals table
// with it, and is saved with it; the variable itself typed, renamed or its part no longer the reference.
#include "sheet_window_support.h"

#include "platform/report/page_painter.h"
#include "printing/report_job.h"
#include "printing/reports/hzb_rows.h"
#include "tests/tools/total_frm_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "core/ui/wisp_edit.h"
#include "support/typed_keys.h"
#include "workspace/sheet/window/app_li_frm_tools.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using cp936::gbk;

namespace {

constexpr int FirstItemRow = 2;

void Type(QWidget* edit, const QString& text)
{
    for (const QChar ch : text)
        testing_support::TypeCharacter(edit, ch);
}

void Press(QWidget* edit, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

} // namespace

class ReferenceVariablesTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGOb* Wall() { return project->GetObject(2)->GetGgList()->GetObject(0); }
    TGGOb* Masonry() { return project->GetObject(3)->GetGgList()->GetObject(0); }
    // 外墙砌体 as the user sees it: its part shown, its result in the grid as in the item.
    void ShowMasonry()
    {
        w->SelectTreeNode(4);
        QCOMPARE(GridQuantity(), QString::fromStdString(numtext::FormatResValue(ResFormat, Masonry()->JG)));
    }

    // The part's node selected, and its first item's expression replaced by typing.
    void TypeFirstExpression(int partNode, const QString& text)
    {
        w->SelectTreeNode(partNode);
        ClickCell(calccol::Expression, FirstItemRow, w->JssEdt);
        Press(w->JssEdt, Qt::Key_End);
        for (int guard = 0; guard < 40 && !w->JssEdt->text().isEmpty(); ++guard)
            Press(w->JssEdt, Qt::Key_Backspace);
        Type(w->JssEdt, text);
    }
    // "设为引用分部" from the tree's menu, on the part selected.
    void SetReference()
    {
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QString::fromUtf8("设为引用分部"))
                return a->trigger();
        QFAIL("no 设为引用分部");
    }
    QString GridQuantity() { return QString::fromStdString(C().Grid().cell(calccol::Quantity, FirstItemRow)); }

    // The totals page of the part shown, its first row's name and quantity.
    QString TotalsRow()
    {
        QTabBar* bar = w->pgcProject->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        const view::GridModel& t = w->sgTatol->grid();
        const QString row = QString::fromStdString(cp936::toUtf8Lossy(t.cell(hzcol::Name, 1) + " " + t.cell(hzcol::Quantity, 1)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        return row;
    }

    // The project's totals table printed to PDF, its text as pdftotext reads it.
    QString PrintedTotals()
    {
        printrows::ReportJob job;
        job.report = printrows::ReportId::Hzb;
        job.title = printrows::ReportTitleFor(job.report, project.get());
        job.data = printrows::ReportData(job.report);
        job.fields.quotaDirect = false;
        const printrows::PrintRows rows = printrows::BuildHzbRows(project.get(), printrows::PartChoice{}, false, ResFormat);
        job.rows = &rows;
        job.variables = {{"gcmc", gc->Mc}};
        const QString pdf = dir->filePath("hzb.pdf");
        report::writePdf(printing::PrepareJob(job), pdf);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
            return "pdftotext (poppler-utils) failed";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        UseSheetColumnWidths();
        ResFormat = "%0.3f";
        CalcBKClr = 0x00FFFFFF, MemoBKClr = 0x00E0FFFF;
        DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
        NewProject("样例工程");
        AddPartOfItems("分部1", {"平整场地"});
        AddPartOfItems("分部2", {"挖土方"});
        AddPartOfItems("分部3", {"墙长"});
        AddPartOfItems("分部4", {"外墙砌体"});
        QVERIFY(ShowWindow(true));
        GiveProjectTools(*w);
        ShowFirstPart();
        w->SelectTreeNode(3);
        SetReference();
        QCOMPARE(C().State().RefPart, project->GetObject(2));
        TypeFirstExpression(3, "24+12");
        QCOMPARE(Wall()->JG, 36.0);
        TypeFirstExpression(4, QString::fromUtf8("<墙长"));
        Press(w->JssEdt, Qt::Key_End);
        Type(w->JssEdt, "*3");
        QCOMPARE(Masonry()->Jss, gbk("<墙长>×3"));
        QCOMPARE(Masonry()->JG, 108.0);
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void aChangedVariableReachesTheGridTotalsPrintAndFile()
    {
        for (const auto& [typed, wall, masonry] : {std::tuple{"30", 30.0, "90.000"}, std::tuple{"40", 40.0, "120.000"}}) {
            TypeFirstExpression(3, typed);
            QCOMPARE(Wall()->JG, wall);
            w->SelectTreeNode(4);
            QCOMPARE(Masonry()->JG, wall * 3);
            QCOMPARE(Masonry()->State, static_cast<int>(gsEvaluated));
            QCOMPARE(GridQuantity(), QString(masonry));
            if (qEnvironmentVariableIsSet("VARIABLES_SHOT"))
                w->grab().save(qEnvironmentVariable("VARIABLES_SHOT") + "/" + masonry + ".png");
            QCOMPARE(TotalsRow(), QString::fromUtf8("外墙砌体 ") + masonry);
            const QString printed = PrintedTotals();
            QVERIFY2(printed.contains(QRegularExpression(QString::fromUtf8("外墙砌体 +") + masonry)), qPrintable(printed));
        }

        // "生成汇总分部" over every part: the totals part holds the new result.
        prompts.inputAnswers.push_back(std::nullopt);
        testing_support::BuildTotalsPartAtOnce(*w);
        QCOMPARE(project->Count(), 5);
        const TGGList* totals = project->GetObject(4)->GetGgList();
        QVERIFY(totals);
        bool found = false;
        for (int i = 0; i < totals->Count(); ++i)
            if (totals->GetObject(i)->Mc == gbk("外墙砌体")) {
                found = true;
                QCOMPARE(totals->GetObject(i)->JG, 120.0);
            }
        QVERIFY(found);

        // Saved and read back as reopening reads it.
        QVERIFY(C().Lifecycle().SaveProject("bak"));
        TAppList saved;
        QVERIFY(saved.LoadFromFile(C().Lifecycle().ProjectFilePath(), false).Loaded);
        QCOMPARE(saved.GetObject(3)->GetGgList()->GetObject(0)->JG, 120.0);
    }

    // Renaming the variable, naming a variable that names it, and moving the reference mark each reach the
    // item naming it when its part is shown; a cycle ends in the error state.
    void renamesChainsCyclesAndTheMarkReachTheItem()
    {
        w->SelectTreeNode(3);
        ClickCell(calccol::Name, FirstItemRow, w->GgEdt);
        w->GgEdt->selectAll();
        Type(w->GgEdt, QString::fromUtf8("墙宽"));
        Press(w->GgEdt, Qt::Key_Return);
        QCOMPARE(Wall()->Mc, gbk("墙宽"));
        ShowMasonry();
        QCOMPARE(Masonry()->State, static_cast<int>(gsFailed)); // its variable is gone
        QCOMPARE(Masonry()->JG, 0.0);

        // 墙宽 renamed back through a second item: 墙长 = <墙宽>＋4 reads the first.
        TGGList* refs = project->GetObject(2)->GetGgList();
        auto* chained = new TGGOb;
        chained->Mc = gbk("墙长");
        refs->AddOb(chained);
        w->SelectTreeNode(4);
        w->SelectTreeNode(3);
        ClickCell(calccol::Expression, chained->BeRow, w->JssEdt);
        Type(w->JssEdt, QString::fromUtf8("<墙宽"));
        Press(w->JssEdt, Qt::Key_End);
        Type(w->JssEdt, "+4");
        QCOMPARE(chained->JG, 40.0);
        ShowMasonry();
        QCOMPARE(Masonry()->JG, 120.0);

        // 墙宽 now reads 墙长: a cycle, which ends failed along with what names it.
        TypeFirstExpression(3, QString::fromUtf8("<墙长"));
        QCOMPARE(Wall()->State, static_cast<int>(gsFailed));
        QCOMPARE(chained->State, static_cast<int>(gsFailed));
        ShowMasonry();
        QCOMPARE(Masonry()->State, static_cast<int>(gsFailed));

        // The cycle broken, then the mark moved to a part without 墙长.
        TypeFirstExpression(3, "36");
        ShowMasonry();
        QCOMPARE(Masonry()->JG, 120.0);
        QCOMPARE(Masonry()->State, static_cast<int>(gsEvaluated));
        w->SelectTreeNode(1);
        SetReference();
        ShowMasonry();
        QCOMPARE(Masonry()->State, static_cast<int>(gsFailed));
        QCOMPARE(Masonry()->JG, 0.0);
    }
};

QTEST_MAIN(ReferenceVariablesTest)
#include "reference_variables_qtest.moc"
