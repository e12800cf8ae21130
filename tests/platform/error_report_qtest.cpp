/*
 * Shows that an exception thrown from a timer's slot is reported through the application's prompts
 * as an OK-only error box with the program's caption, and that the event loop then keeps running.
 * The test installs fake prompts, fires two throwing timers, and a later timer proves the program
 * went on.
 */
#include "platform/error_report.h"

#include "core/text/cp936.h"
#include "support/fake_prompts.h"

#include <QtTest>

#include <stdexcept>

using cp936::gbk;

class ErrorReportTest : public QObject {
    Q_OBJECT
private slots:
    void anErrorInATimerOrSlotIsShownAndTheProgramGoesOn()
    {
        auto* app = qobject_cast<platform::TCalcoraApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        testing_support::FakePrompts prompts;
        app->setPrompts(&prompts);

        // A GBK text and, in the next timer, a UTF-8 literal; both are expected back in their GBK
        // form.
        QTimer::singleShot(0, [] { throw std::runtime_error(gbk("保存失败")); });
        // Exceptions that unwind through widget code leak what those frames hold; a timer's slot is the
        // clean way to show the report for slots.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { throw std::runtime_error("磁盘已满"); }); // UTF-8
        timer.start(5);
        bool wentOn = false;
        // Set to fire after both throwing timers (0 and 5 ms), so that wentOn turning true shows
        // the loop survived them.
        QTimer::singleShot(20, [&] { wentOn = true; });
        QTRY_VERIFY(wentOn);

        QCOMPARE(prompts.messages.size(), std::size_t(2));
        QCOMPARE(prompts.messages[0].text, gbk("保存失败"));
        QCOMPARE(prompts.messages[0].caption, gbk("禾岚衡筹簿软件"));
        QVERIFY(prompts.messages[0].icon == ports::MsgIcon::Error);
        QVERIFY(prompts.messages[0].buttons == ports::MsgButtons::OK);
        QCOMPARE(prompts.messages[1].text, gbk("磁盘已满"));
        // Cleared so the application keeps no pointer to prompts that are about to go out of
        // scope.
        app->setPrompts(nullptr);
    }
};

// The test needs its own main because the cast in the test requires a TCalcoraApplication; the
// offscreen platform is used unless one is already set.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TCalcoraApplication app(argc, argv);
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "error_report_qtest.moc"
