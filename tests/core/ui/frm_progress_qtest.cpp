// The progress window through its port: captions, geometry, label and gauge as the store drives them.

#include "core/text/cp936.h"
#include "core/ui/frm_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

// QtProgressPort creates the form itself, so the test has to find it among the top-level widgets.
class FrmProgressTest : public QObject {
    Q_OBJECT

    static TFrmProgress* shownForm()
    {
        // Returns the first TFrmProgress among the top-level widgets, or null if there is none;
        // the second test uses this to see that the form is gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFrmProgress*>(w))
                return f;
        return nullptr;
    }

private slots:
    void looksAsDesignedBeforeUse()
    {
        TFrmProgress form;
        QCOMPARE(form.windowTitle(), QStringLiteral("进度条"));
        QCOMPARE(form.size(), QSize(304, 67));
        QCOMPARE(form.lblInfo->text(), QStringLiteral("正在存盘"));
        QCOMPARE(form.lblInfo->pos(), QPoint(13, 16));
        QCOMPARE(form.Gauge->geometry(), QRect(14, 39, 278, 17));
        QCOMPARE(form.Gauge->value(), 0);
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    }

    void showsWhatTheStoreSetsAndGoesAway()
    {
        QtProgressPort port;
        {
            // The form lives as long as this display: it exists, hidden, while the unique_ptr is
            // alive, and is gone once the pointer is destroyed at the closing brace.
            std::unique_ptr<TProgressDisplay> display = port.CreateProgress();
            QVERIFY(display);
            TFrmProgress* form = shownForm();
            QVERIFY(form);
            QVERIFY2(!form->isVisible(), "created hidden");
            display->SetLabel(cp936::gbk("正在保存数据：请稍候..."));
            display->SetMaximum(3);
            display->Show();
            QVERIFY(form->isVisible());
            QCOMPARE(form->lblInfo->text(), QStringLiteral("正在保存数据：请稍候..."));
            // Five steps against a maximum of 3 still leave the gauge at 3.
            for (int i = 0; i < 5; ++i)
                display->StepIt();
            QCOMPARE(form->Gauge->maximum(), 3);
            QCOMPARE(form->Gauge->value(), 3);
        }
        QVERIFY(!shownForm());
    }
};

QTEST_MAIN(FrmProgressTest)
#include "frm_progress_qtest.moc"
