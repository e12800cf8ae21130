/*
 * Drives TPrintFrm in a Qt test. It checks the form's opening ticks and title, ticking parts by
 * clicks on the tree's state boxes, previewing and exporting reports, and printing. Each test
 * builds the form on the shared list from context(), and FakePrompts answers file prompts and
 * collects messages. A modal preview is handled by a zero-delay timer set before the button click.
 * The timer fires inside the preview's event loop, inspects the preview and closes it, and only
 * then does the click return.
 */
#include "printing/print_frm.h"

#include "platform/report/report_preview.h"
#include "printing/report_job.h"
#include "tests/printing/reports/print_project_support.h"
#include "core/model/hz_build.h"
#include "tests/support/fake_prompts.h"
#include "tests/support/xlsx_readback.h"
#include "treeview/check_tree_view.h"

#include <QCheckBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

class PrintFrmTest : public QObject {
    Q_OBJECT

    TAppList list;
    // initTestCase fills list with three parts, P1 to P3, each with one line. Both members are
    // shared by every test, and one test later adds totals to the parts.
    TZqOb projectOb;

    // With projectOb selected the whole project is chosen, so the form opens with every part
    // ticked.
    TPrintContext context()
    {
        TPrintContext c;
        c.list = &list;
        c.projectOb = &projectOb;
        c.projectName = cp936::gbk("测试");
        c.selected = &projectOb;
        c.quotaDirect = true;
        return c;
    }

private slots:
    void initTestCase()
    {
        for (const char* p : {"P1", "P2", "P3"})
            print_samples::addPart(list, p, {{"1-23|挖土方", "", "2*3", "外墙", 6, "m3"}});
    }

    void opensWithTheProjectTickedAndItsName()
    {
        testing_support::FakePrompts prompts;
        TPrintFrm frm(nullptr, prompts, context());
        QCOMPARE(frm.windowTitle(), QStringLiteral("测试"));
        const auto t = frm.Ticks();
        QVERIFY(t.rootChecked);
        QCOMPARE(t.partChecked, (std::vector<bool>{true, true, true}));
        QVERIFY(frm.chbJss->isChecked());
        QVERIFY(frm.RbA4Hx->isChecked());
        QVERIFY(!frm.chbDebh->isHidden());
        // With REPORT_KEEP set, a picture of the form is saved in that folder.
        if (qEnvironmentVariableIsSet("REPORT_KEEP"))
            frm.grab().save(qEnvironmentVariable("REPORT_KEEP") + "/print_frm.png");
    }

    // Opened on a part selected in the sheet: that part ticked and the root expanded, so the tick shows.
    void opensOnTheSelectedPartWithTheRootExpanded()
    {
        testing_support::FakePrompts prompts;
        TPrintContext c = context();
        // The part at index 1, P2, is the one selected in the sheet.
        c.selected = list.GetObject(1);
        TPrintFrm frm(nullptr, prompts, c);
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QCOMPARE(frm.Ticks().partChecked, (std::vector<bool>{false, true, false}));
        QVERIFY(frm.myTv->topLevelItem(0)->isExpanded());
        QVERIFY(frm.PartNode(0)->GetParent()->Expanded());
    }

    // Untick the project, tick P2 with a click on its box, preview: one calculation sheet of P2 in a modal
    // preview, which the test closes.
    void ticksOnePartAndPreviewsIt()
    {
        testing_support::FakePrompts prompts;
        TPrintFrm frm(nullptr, prompts, context());
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        TMyTreeNode* root = frm.PartNode(0)->GetParent();
        // A click on the root's state box unticks the whole project.
        QTest::mouseClick(frm.myTv->viewport(), Qt::LeftButton, {}, frm.myTv->StatePictureRect(root).center());
        QVERIFY(!frm.Ticks().anyTicked);
        QTest::mouseClick(frm.myTv->viewport(), Qt::LeftButton, {},
                          frm.myTv->StatePictureRect(frm.PartNode(1)).center());
        QCOMPARE(frm.Ticks().partChecked, (std::vector<bool>{false, true, false}));

        int previews = 0;
        QString caption;
        QString gcmcSeen;
        int pages = 0;
        // Set before the click, this runs inside the preview's modal loop. A failed QVERIFY only
        // leaves the lambda; previews then stays 0, so the check after the click fails.
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            ++previews;
            pages = preview->report().pageCount();
            // Looks for the header text that joins the project and part names.
            for (const auto& box : preview->report().pages[0].boxes)
                if (box.text.find(cp936::gbk("->【")) != std::string::npos)
                    gcmcSeen = QString::fromStdString(cp936::toUtf8Lossy(box.text));
            caption = preview->windowTitle();
            if (qEnvironmentVariableIsSet("REPORT_KEEP"))
                preview->grab().save(qEnvironmentVariable("REPORT_KEEP") + "/preview.png");
            // Closing the preview ends its loop and lets the click return.
            preview->close();
        });
        QTest::mouseClick(frm.btnView, Qt::LeftButton);
        QCOMPARE(previews, 1);
        QCOMPARE(pages, 1);
        QCOMPARE(gcmcSeen, QStringLiteral("工程名称:测试->【P2】"));
        QCOMPARE(caption, QStringLiteral("工程量计算书")); // the report's title, not its template's name
        QVERIFY(prompts.messages.empty());
    }

    // The totals report exported from its preview: the cells hold the report's texts without the blanks that
    // pad them on paper, and the columns are as wide as their texts.
    void previewExportsTheTotalsWithoutThePrintedPadding()
    {
        // Builds totals for every part. They stay on the shared list after this test.
        for (int i = 0; i < list.Count(); ++i)
            list.GetObject(i)->HZList = BuildTotals(*list.GetObject(i)->GGList, true);
        const THZOb* row = list.GetObject(0)->HZList->GetObject(0);
        QVERIFY(row && !row->DEBH.empty());
        testing_support::FakePrompts prompts;
        TPrintFrm frm(nullptr, prompts, context());
        // Only the totals report is chosen.
        frm.chbJss->setChecked(false);
        frm.chbHzb->setChecked(true);
        QTemporaryDir dir;
        const QString path = dir.filePath("hzb.xlsx");
        // The export's file prompt is answered with this path.
        prompts.fileAnswers.push_back(path.toStdString());
        int previews = 0;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            ++previews;
            // Keeps the export from opening the written file.
            preview->openExported = [](const QString&) {};
            for (QToolButton* b : preview->findChildren<QToolButton*>())
                if (b->text() == QStringLiteral("导出 Excel"))
                    QTest::mouseClick(b, Qt::LeftButton);
            preview->close();
        });
        QTest::mouseClick(frm.btnView, Qt::LeftButton);
        QCOMPARE(previews, 1);

        const auto sheet = xlsx_readback::Read(path.toStdString());
        // Reading the file back needs python3 with openpyxl.
        QVERIFY2(sheet, "python3-openpyxl reads the file");
        QCOMPARE(QString::fromStdString(sheet->cells.at("C3").value), QString::fromUtf8("定额编号"));
        // Row 4: the first part's line, row 5 its totals row.
        const std::pair<const char*, std::string> cells[] = {{"D4", "------ 分部:P1 ------"},
                                                             {"C5", cp936::toUtf8Lossy(row->DEBH)},
                                                             {"D5", "挖土方"},
                                                             {"E5", "6"},
                                                             {"F5", "m3"}};
        for (const auto& [at, want] : cells)
            QCOMPARE(QString::fromStdString(sheet->cells.at(at).value), QString::fromStdString(want));
        // Column widths follow the texts, so the name column comes out wider.
        QVERIFY2(sheet->widths.at("D") > sheet->widths.at("A"), "the name column is wider than the number column");
    }

    // Print with both covers and the blank sheet: one print dialog per report.
    void printAsksForAPrinterPerReport()
    {
        testing_support::FakePrompts prompts;
        TPrintFrm frm(nullptr, prompts, context());
        frm.chbJss->setChecked(false);
        frm.chbJssFm->setChecked(true);
        frm.chbHzbFm->setChecked(true);
        frm.chbKsg->setChecked(true);
        int asked = 0;
        // Called with each runner before it runs. It replaces the printer choice with one that
        // counts the asks and cancels.
        frm.runnerHook = [&](printrows::ReportRunner*& runner, bool print) {
            QVERIFY(print);
            auto* qt = static_cast<printing::QtReportRunner*>(runner);
            qt->choosePrinter = [&](QPrinter&) {
                ++asked;
                return false; // cancelled: nothing goes to a printer
            };
        };
        QTest::mouseClick(frm.btnPrint, Qt::LeftButton);
        // The two covers and the blank sheet make three reports, each asking once.
        QCOMPARE(asked, 3);
    }
};

QTEST_MAIN(PrintFrmTest)
#include "print_frm_qtest.moc"
