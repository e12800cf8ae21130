// The password window through its port: what it shows, and what OK and Cancel answer.

#include "core/text/cp936.h"
#include "core/ui/frm_pwd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

// Drives TFrmPwd through QtPasswordPort, whose AskPassword shows the form modally and blocks until
// it closes.
class FrmPwdTest : public QObject {
    Q_OBJECT

    // Runs `act` on the password window once it is shown modally.
    static void whenShown(std::function<void(TFrmPwd&)> act)
    {
        // A zero-delay single shot fires only once the event loop runs, which is inside the modal
        // dialog started by AskPassword. By then the form is the active modal widget.
        QTimer::singleShot(0, [act] {
            auto* form = qobject_cast<TFrmPwd*>(QApplication::activeModalWidget());
            // QVERIFY returns from the lambda when it fails, so act is never called with a null
            // form.
            QVERIFY(form);
            act(*form);
        });
    }

private slots:
    void looksAsDesigned()
    {
        TFrmPwd form;
        QCOMPARE(form.windowTitle(), QStringLiteral("密码验证"));
        QCOMPARE(form.size(), QSize(234, 123));
        QCOMPARE(form.lblPwd->text(), QStringLiteral("请输入密码："));
        // Checks only that the label sits left of the edit, not exact pixels.
        QVERIFY(form.lblPwd->geometry().right() < form.edtPwd->geometry().left());
        QCOMPARE(form.edtPwd->echoMode(), QLineEdit::Password);
        QCOMPARE(form.btnOk->text(), QStringLiteral("确定"));
        QVERIFY(form.btnOk->isDefault());
        QCOMPARE(form.btnCancel->text(), QStringLiteral("取消"));
    }

    void okAnswersTheTypedTextInCodePage936()
    {
        QtPasswordPort port;
        whenShown([](TFrmPwd& form) {
            form.edtPwd->insert(QStringLiteral("密码")); // as an input method commits it
            QTest::keyClicks(form.edtPwd, QStringLiteral("Ab1"));
            // Return triggers btnOk, the default button.
            QTest::keyClick(form.edtPwd, Qt::Key_Return);
        });
        // Blocks in the modal loop until the queued lambda has typed and pressed Return. The
        // answer is the edit text as code page 936 bytes.
        const std::optional<std::string> typed = port.AskPassword();
        QVERIFY(typed);
        QCOMPARE(*typed, cp936::gbk("密码Ab1"));
    }

    void cancelAnswersNothing()
    {
        QtPasswordPort port;
        whenShown([](TFrmPwd& form) {
            QTest::keyClicks(form.edtPwd, QStringLiteral("x"));
            QTest::mouseClick(form.btnCancel, Qt::LeftButton);
        });
        // Cancel gives an empty optional even though text was typed.
        QVERIFY(!port.AskPassword());
    }
};

QTEST_MAIN(FrmPwdTest)
#include "frm_pwd_qtest.moc"
