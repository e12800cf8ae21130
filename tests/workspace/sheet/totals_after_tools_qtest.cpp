// The totals page shown while a project tool changes the items: after the expression wizard, run as the main
// window's button runs it, the page and its 05 workbook give every item's current name and quantity, the
// same the item shows in the item grid.

#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/text/cp936.h"
#include "core/text/res_format.h"
#include "platform/qt_platform_hooks.h"
#include "platform/string_grid.h"
#include "tools/gg_jss_xd_frm.h"
#include "workspace/sheet/window/app_li_frm_tools.h"

#include "support/xlsx_readback.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using cp936::gbk;

namespace {

constexpr int kFirstRow = 1; // the first data row of the totals grid, the first workbook row below its header

// The wizard, once it is shown: the whole project (its first page's choice), then the text added to the
// field chosen by its place in the field list, then "完成".
void RunWizardOnceShown(int field, const QString& added)
{
    QTimer::singleShot(0, [field, added] {
        auto* wizard = qobject_cast<TfrmGGJssXD*>(QApplication::activeModalWidget());
        QVERIFY(wizard);
        QVERIFY(wizard->rbAllGGList->isChecked());
        QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
        wizard->cbModifyGG->setFocus();
        for (int i = 0; i <= field; ++i)
            QTest::keyClick(wizard->cbModifyGG, Qt::Key_Down);
        QCOMPARE(wizard->cbModifyGG->currentIndex(), field);
        QVERIFY(wizard->rbAdd->isChecked());
        QTest::keyClicks(wizard->edtAddOrDel, added);
        QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
    });
}

} // namespace

class TotalsAfterToolsTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGOb* Bq() { return project->GetObject(1)->GetGgList()->GetObject(0); }



    // What the wizard does in each case, and bq afterwards as the item grid shows it and the totals should.
    static void WizardCases()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("workbookQuantity");
        // <a> names no item once a is az: bqz fails with 0.
        QTest::newRow("z added to every name") << int(jssxd::FieldName) << "z" << "bqz" << "0.00" << "0";
        // a = 3+1, bq = <a>×3+1.
        QTest::newRow("+1 added to every expression") << int(jssxd::FieldJss) << "+1" << "bq" << "13.00" << "13";
    }

    // The wizard of the case over the whole project, run as the main window's button runs it: the window's own
    // entry, which ends as every user action of the window does. Then bq as the item grid shows it.
    void RunWizardAsTheMenuDoes()
    {
        QFETCH(int, field);
        QFETCH(QString, added);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        RunWizardOnceShown(field, added);
        w->RunExpressionWizard();
        QTest::qWait(0);

        const TGGOb* bq = Bq();
        QCOMPARE(QString::fromStdString(bq->Mc), name);
        const std::string shown = C().Grid().cell(calccol::Quantity, bq->BeRow);
        QCOMPARE(QString::fromStdString(shown), QString::fromStdString(numtext::FormatResValue(ResFormat, bq->JG)));
        QCOMPARE(QString::fromStdString(shown), quantity);
    }

private slots:
    // The reference part holds a = 3; the second part bq = <a>×3, 9.00, whose totals page is shown.
    void init()
    {
        QVERIFY(OpenProgramFolder());
        platform::InstallQtPlatformHooks();
        UseSheetColumnWidths();
        ResFormat = "%0.2f";
        NewProject("样例工程");
        TPartOb* refs = NewPart("引用分部");
        refs->IsRefer = true;
        TPartOb* body = NewPart("主体工程");
        const struct {
            TPartOb* part;
            const char *mc, *jss;
        } items[] = {{refs, "a", "3"}, {body, "bq", "<a>×3"}};
        for (const auto& s : items) {
            auto* item = new TGGOb;
            item->Mc = gbk(s.mc);
            item->Jss = gbk(s.jss);
            item->DW = "m3";
            s.part->GGList->AddOb(item);
        }
        project->AddOb(refs);
        project->AddOb(body);
        QVERIFY(ShowWindow(true));
        IsZtde = false; // item-list mode: the totals name the items
        GiveProjectTools(*w);
        w->DispTv();
        w->EvaluateAllItems();
        w->SelectTreeNode(2);
        QCOMPARE(C().State().RefPart, refs);
        QCOMPARE(Bq()->JG, 9.0);

        ClickTab(kTotalsTab);
        const view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Name, kFirstRow)), QString("bq"));
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Quantity, kFirstRow)), QString("9.00"));
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void thePageFollowsTheExpressionWizard_data() { WizardCases(); }
    void thePageFollowsTheExpressionWizard()
    {
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        RunWizardAsTheMenuDoes();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w->pgcProject->currentIndex(), kTotalsTab);
        // Name and quantity in one, so that a stale row shows both.
        const view::GridModel& t = w->sgTatol->grid();
        QCOMPARE(QString::fromStdString(t.cell(hzcol::Name, kFirstRow) + " " + t.cell(hzcol::Quantity, kFirstRow)),
                 name + " " + quantity);
    }

    void theExportFollowsTheExpressionWizard_data() { WizardCases(); }
    void theExportFollowsTheExpressionWizard()
    {
        QFETCH(QString, name);
        QFETCH(QString, workbookQuantity);
        RunWizardAsTheMenuDoes();
        if (QTest::currentTestFailed())
            return;
        const auto sheet05 = ExportTotals05();
        QVERIFY(sheet05);
        // The row's name and quantity cells as "type|value", in one.
        QString row;
        for (const char* at : {"D2", "E2"}) {
            QVERIFY2(sheet05->cells.count(at), at);
            const xlsx_readback::Cell& c = sheet05->cells.at(at);
            row += QString::fromStdString(" " + c.type + "|" + c.value);
        }
        QCOMPARE(row, " s|" + name + " n|" + workbookQuantity);
    }
};

QTEST_MAIN(TotalsAfterToolsTest)
#include "totals_after_tools_qtest.moc"
