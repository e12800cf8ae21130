/*
 * Checks that InstallQtPlatformHooks routes the core's SimulateKeyStroke and CopyTextToClipboard
 * to Qt: synthesized keys type into the focused QLineEdit, and GBK clipboard text arrives as
 * Unicode.
 */
#include "core/globals/platform_hooks.h"
#include "core/text/cp936.h"
#include "platform/qt_platform_hooks.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

class QtPlatformHooksTest : public QObject {
    Q_OBJECT
private slots:
    // Installed once before every test, since both tests call the core's free functions.
    void initTestCase() { platform::InstallQtPlatformHooks(); }

    void keystrokesTypeIntoTheFocusedControl()
    {
        QLineEdit edit;
        edit.show();
        edit.setFocus();
        // Synthesized keys only reach a focused widget in the active window, so the test waits for
        // it.
        QApplication::setActiveWindow(&edit);
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        // Numpad0 + 7 types "7"; below, 'Y' without Shift types a lowercase "y", while Shift gives
        // "X".
        SimulateKeyStroke(vk::Numpad0 + 7, {}, false);
        SimulateKeyStroke(vk::Add, {}, false);
        SimulateKeyStroke('X', {.Shift = true}, false);
        SimulateKeyStroke('Y', {}, false);
        QCOMPARE(edit.text(), QStringLiteral("7+Xy"));
        SimulateKeyStroke(vk::Back, {}, false);
        QCOMPARE(edit.text(), QStringLiteral("7+X"));
        SimulateKeyStroke(vk::Home, {}, false);
        QCOMPARE(edit.cursorPosition(), 0);
    }

    void clipboardReceivesTheTextAsUnicode()
    {
        CopyTextToClipboard(cp936::gbk("混凝土\t12.50"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("混凝土\t12.50"));
    }
};

QTEST_MAIN(QtPlatformHooksTest)
#include "qt_platform_hooks_qtest.moc"
