/*
 * Drives a ReportPreview dialog over 100 sample rows as a user would: toolbar buttons found by
 * their text, the page spin box, the find field, the zoom list, page setup, the Excel export and
 * the close button. init builds a new dialog for every test from the A4 landscape sheet with
 * export allowed and resets the fake prompts, and cleanup destroys it, so no page, zoom or queued
 * answer passes from one test to the next. The dialog is handed prompts, so its file dialogs take
 * their answers from prompts.fileAnswers and are recorded in prompts.fileDialogs.
 */
#include "platform/report/report_preview.h"

#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "support/typed_keys.h"
#include "tests/platform/report/report_samples_support.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace report;
using cp936::gbk;

class ReportPreviewTest : public QObject {
    Q_OBJECT

    testing_support::FakePrompts prompts;
    TableDataset data = report_samples::jssRows(100); // 8 pages of 13 rows on A4 landscape
    // Only GCMC has a value; every other name yields nullopt.
    VariableSource variables = [](std::string_view name) -> std::optional<std::string> {
        return sameName(name, "GCMC") ? std::optional<std::string>(gbk("工程名称:教学楼")) : std::nullopt;
    };
    std::unique_ptr<ReportPreview> preview;

    // A copy of the A4 landscape spec with only the export switch changed, made into a template
    // again.
    static ReportTemplate sheet(bool exportAllowed)
    {
        TemplateSpec spec = report_samples::jssA4Landscape().spec();
        spec.exportAllowed = exportAllowed;
        return ReportTemplate(spec);
    }

    // Looks through every tool button under the dialog for the shown text; nullptr when none has
    // it, which the export test uses to prove a button is absent.
    QToolButton* button(const QString& text) const
    {
        for (QToolButton* b : preview->findChildren<QToolButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    void click(const QString& text)
    {
        QToolButton* b = button(text);
        // When no button has the text, the failure names it and only this helper returns; the
        // calling test runs on.
        QVERIFY2(b, qPrintable(text));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    static void type(QWidget* w, const QString& text)
    {
        // One character at a time through the typing support, so Chinese text reaches the field as
        // typed input.
        for (QChar c : text)
            testing_support::TypeCharacter(w, c);
    }

    // Pixels of the find mark's colour on the shown pages.
    int markedPixels() const
    {
        const QImage shot = preview->pages()->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts when it is strongly red, medium to light green and almost without
                // blue, such as (255, 220, 0).
                n += c.red() > 240 && c.green() > 200 && c.green() < 245 && c.blue() < 40;
            }
        return n;
    }

private slots:
    void init()
    {
        // Fresh prompts for every test, so no queued answer or recorded dialog carries over.
        prompts = {};
        preview = std::make_unique<ReportPreview>(sheet(true), &data, variables, prompts);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    }

    void cleanup() { preview.reset(); }

    void navigatesThePages()
    {
        QCOMPARE(preview->report().pageCount(), 8);
        QCOMPARE(preview->pages()->pageCount(), 8);
        QCOMPARE(preview->currentPage(), 1);
        click(QStringLiteral("下页"));
        QCOMPARE(preview->currentPage(), 2);
        click(QStringLiteral("末页"));
        QCOMPARE(preview->currentPage(), 8);
        // Next on the last page stays on page 8.
        click(QStringLiteral("下页"));
        QCOMPARE(preview->currentPage(), 8);
        click(QStringLiteral("上页"));
        QCOMPARE(preview->currentPage(), 7);
        // The spin box named "page" follows the current page.
        auto* page = preview->findChild<QSpinBox*>("page");
        QCOMPARE(page->value(), 7);
        // Selecting first makes the typed 5 replace the 7 instead of joining it.
        page->selectAll();
        QTest::keyClicks(page, "5");
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(preview->currentPage(), 5);
        click(QStringLiteral("首页"));
        QCOMPARE(preview->currentPage(), 1);
        QCOMPARE(page->value(), 1);
        QCOMPARE(preview->findChild<QLabel*>()->text().isEmpty(), false);
    }

    void findMarksTheBoxAndShowsItsPage()
    {
        preview->pages()->fitInView();
        // Before any find, no pixel on the shown pages may be in the mark's colour.
        QCOMPARE(markedPixels(), 0);
        auto* find = preview->findChild<QLineEdit*>("find");
        QTest::mouseClick(find, Qt::LeftButton);
        // The footer text of the sixth page; found()->page counts from 0, so page 6 is index 5,
        // while currentPage counts from 1.
        type(find, QStringLiteral("第 6 页"));
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(preview->currentPage(), 6);
        QVERIFY(preview->found());
        QCOMPARE(preview->found()->page, 5);
        // A short wait lets the pages repaint before they are grabbed.
        QTest::qWait(50);
        QVERIFY(markedPixels() > 0);
        find->clear();
        type(find, QStringLiteral("没有的字"));
        QTest::keyClick(find, Qt::Key_Return);
        // A search that finds nothing leaves the page where the last find put it.
        QCOMPARE(preview->currentPage(), 6);
        QCOMPARE(preview->findChild<QLabel*>("status")->text(), QStringLiteral("没有找到"));
    }

    void zooms()
    {
        click(QStringLiteral("整页"));
        QCOMPARE(preview->pages()->zoomMode(), QPrintPreviewWidget::FitInView);
        click(QStringLiteral("适合宽度"));
        QCOMPARE(preview->pages()->zoomMode(), QPrintPreviewWidget::FitToWidth);
        auto* zoom = preview->findChild<QComboBox*>("zoom");
        const qreal widthFactor = preview->pages()->zoomFactor();
        zoom->setFocus();
        for (int i = 0; i < 4; ++i) // 50%, 75%, 100%, 150%
            QTest::keyClick(zoom, Qt::Key_Down);
        QCOMPARE(preview->pages()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // Four steps down end on 150%, a custom factor of exactly 1.5.
        QCOMPARE(preview->pages()->zoomFactor(), 1.5);
        QVERIFY(preview->pages()->zoomFactor() != widthFactor);
    }

    void pageSetupLaysThePagesOutAgain()
    {
        // The page setup starts from the template's page and margins.
        const QPageLayout start = preview->pageLayout();
        QCOMPARE(start.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
        QCOMPARE(start.orientation(), QPageLayout::Landscape);

        QPageLayout chosen = start;
        chosen.setOrientation(QPageLayout::Portrait);
        chosen.setLeftMargin(30);
        preview->applyPageLayout(chosen);
        QCOMPARE(preview->report().margins.left, 30.0);
        QCOMPARE(preview->pageLayout().margins(QPageLayout::Millimeter).left(), 30.0);
        double right = 0;
        for (const auto& box : preview->report().pages[0].boxes)
            right = std::max(right, box.rect.right());
        // Portrait A4 is 210 mm wide; less the 30 mm left and 15 mm right margins that leaves 165
        // mm, which the widest box must reach.
        QVERIFY(std::abs(right - (210 - 30 - 15)) < 0.01); // the portrait page's printable width, not shrunk
        // A portrait page holds more rows, so 100 rows need fewer than the 8 landscape pages.
        QVERIFY(preview->report().pageCount() < 8);
        QCOMPARE(preview->pages()->pageCount(), preview->report().pageCount());
        QCOMPARE(preview->pages()->orientation(), QPageLayout::Portrait);
    }

    void exportsTheRowsAndOpensTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("jss.xlsx");
        QString opened;
        preview->openExported = [&](const QString& p) { opened = p; };
        // The queued path answers the one file dialog the first export opens.
        prompts.fileAnswers.push_back(path.toStdString());
        click(QStringLiteral("导出 Excel"));
        QCOMPARE(prompts.fileDialogs.size(), std::size_t(1));
        QCOMPARE(prompts.fileDialogs[0].spec.defaultExt, std::string("xlsx"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(opened, path);
        // Cancelled: nothing written, nothing opened.
        opened.clear();
        // No answer is queued now, so the fake dialog counts as cancelled.
        click(QStringLiteral("导出 Excel"));
        QVERIFY(opened.isEmpty());

        ReportPreview noExport(sheet(false), &data, variables, prompts);
        // reset deletes the dialog made by init and holds the stack object so button() searches
        // it; release gives it up before the stack object ends, so the unique_ptr never deletes it
        // and cleanup finds nothing to destroy.
        preview.reset(&noExport);
        QVERIFY(!button(QStringLiteral("导出 Excel")));
        (void)preview.release();
    }

    void closesAndReturnsFromTheModalCall()
    {
        click(QStringLiteral("关闭"));
        QVERIFY(!preview->isVisible());
        QCOMPARE(preview->result(), int(QDialog::Accepted));

        bool shown = false;
        // previewReport blocks in the dialog's own event loop; this zero-delay timer fires inside
        // that loop, finds the modal ReportPreview and accepts it so the call returns.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            shown = w != nullptr;
            if (w)
                w->accept();
        });
        previewReport(sheet(true), &data, variables, prompts);
        QVERIFY(shown);
    }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_qtest.moc"
