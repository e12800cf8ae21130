// The tool strip above the parts tree at the first-open size and at a large font: every button keeps its
// natural size inside the strip (captions readable, none overlapping), and the move buttons show arrows as
// tall as a caption's line.

#include "sheet_window_support.h"

#include "treeview/my_tree_view.h"

#include <QToolButton>
#include <QtTest>

// Each test slot runs init with the program folder open and cleanup after it; the window, project
// and part helpers and the window pointer w all come from SheetWindowFixture.
class AppLiFrmTreeStripTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    void CheckStrip(const char* when)
    {
        // The last name listed must be the strip's bottom button, because the check after the loop
        // compares the tree's top with placed.last().
        const QStringList names{"btnAddFB", "btnDelFB", "ReNameFB", "btnMoveDownFb", "btnMoveUpFB", "btnCopyFb", "btnPaserFB"};
        QList<QRect> placed;
        for (const QString& name : names) {
            auto* b = w->pnlTree->findChild<QToolButton*>(name);
            QVERIFY2(b, qPrintable(name));
            QVERIFY2(b->isVisible(), qPrintable(name));
            const QString what = QString("%1 %2").arg(when, name);
            // A button smaller than its size hint in either direction would clip its caption or
            // icon.
            QVERIFY2(b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height(), qPrintable(what));
            // Each rect is mapped into panel coordinates, so the buttons and the panel's own rect
            // share one origin.
            const QRect r(b->mapTo(w->pnlTree, QPoint(0, 0)), b->size());
            QVERIFY2(w->pnlTree->rect().contains(r), qPrintable(what + " inside the panel"));
            // Each new rect is checked against every earlier one, so seven buttons make 21
            // pairwise checks.
            for (const QRect& other : placed)
                QVERIFY2(!other.intersects(r), qPrintable(what + " overlaps"));
            placed << r;
            // Buttons with no caption are the icon-only move buttons, so their icon must exist and
            // be at least one caption line high.
            if (b->text().isEmpty()) {
                QVERIFY2(!b->icon().isNull(), qPrintable(what));
                QVERIFY2(b->iconSize().height() >= b->fontMetrics().height(), qPrintable(what + " arrow size"));
            }
        }
        QVERIFY(w->MyTv->geometry().top() >= placed.last().bottom());
    }

private slots:
    void init() { QVERIFY(OpenProgramFolder()); }
    void cleanup()
    {
        CloseWindow();
        ForgetProject();
        // This restores the default application font, so the 24-pixel font from the loop never
        // carries into the next test.
        QApplication::setFont(QFont());
    }

    void readableAtTheFirstOpenSizeAndAtALargeFont()
    {
        // A value of 0 keeps the current font; 24 sets a 24-pixel application font before the
        // window is built.
        for (const int pixels : {0, 24}) {
            if (pixels > 0) {
                QFont big = QApplication::font();
                big.setPixelSize(pixels);
                QApplication::setFont(big);
            }
            NewProject("示例工程");
            AddPartOfItems("土石方工程", {"1-1|平整场地"});
            QVERIFY(ShowWindow(false));
            w->resize(933, 600);
            ShowFirstPart();
            // The window is resized after it is shown, so pending events must run before the
            // strip's geometry is read.
            QApplication::processEvents();
            CheckStrip(pixels ? "large font" : "933x600");
            // Each pass closes and reopens the program folder, so the second pass builds a fresh
            // window under the large font and cleanup finds the same state as after init.
            CloseWindow();
            ForgetProject();
            QVERIFY(OpenProgramFolder());
        }
    }
};

QTEST_MAIN(AppLiFrmTreeStripTest)
#include "app_li_frm_tree_strip_qtest.moc"
