/*
 * Drives two project dialogs as real widgets: the password form built with no list, and the
 * new-project form with its grid of parts. Each slot builds a form over a prompts object that
 * records every message, shows the form, clicks its buttons and then checks the widget state and
 * the recorded messages.
 */
#include "core/text/cp936.h"
#include "support/fake_prompts.h"
#include "workspace/projectdlg/new_gc_frm.h"
#include "workspace/projectdlg/password_frm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class ProjectFormsTest : public QObject {
    Q_OBJECT
private slots:
    void passwordMismatchClearsBothEditsAndKeepsTheDialogOpen()
    {
        testing_support::FakePrompts prompts;
        projectdlg::TPasswordFrm form(nullptr, prompts);
        // Built with a null list, so there is no old password and the old-password edit stays
        // disabled.
        form.Build(nullptr, cp936::gbk("更改密码"));
        QCOMPARE(form.windowTitle(), QString::fromUtf8("更改密码"));
        QVERIFY(!form.edtOld->isEnabled());
        QCOMPARE(form.edtNew->echoMode(), QLineEdit::Password);
        QCOMPARE(form.size(), QSize(317, 164));
        form.show();
        form.edtNew->setText("a");
        form.edtRepeat->setText("b");
        // New and repeat differ, so OK reports the mismatch once, empties both edits and leaves
        // the dialog visible.
        form.btnOK->click();
        QVERIFY(form.isVisible());
        QVERIFY(form.edtNew->text().isEmpty());
        QVERIFY(form.edtRepeat->text().isEmpty());
        QCOMPARE(prompts.messages.size(), size_t(1));
    }

    void newProjectDialogShowsItsFieldsInTabOrder()
    {
        testing_support::FakePrompts prompts;
        projectdlg::TNewGcFrm form(nullptr, prompts);
        form.show();
        QCOMPARE(form.windowTitle(), QString::fromUtf8("新建工程"));
        QCOMPARE(form.GcMcLedt->text(), QString::fromUtf8("未命名工程"));
        // The form starts with four part rows; column 0 holds the row number, which cannot be
        // edited.
        QCOMPARE(form.FbAsg->rowCount(), 4);
        QVERIFY(!(form.FbAsg->item(0, 0)->flags() & Qt::ItemIsEditable));
        QWidget* expected[] = {form.GcMcLedt, form.Bzdwledt, form.JsDwledt, form.Bzrledt, form.hdrledt};
        // Each field's next widget in the focus chain is the following field, which gives the Tab
        // order name, 编制单位 field and so on, as listed in expected.
        for (int i = 1; i < 5; ++i)
            QCOMPARE(expected[i - 1]->nextInFocusChain(), expected[i]);
        // A name made only of blanks disables OK, and one visible character enables it again.
        form.GcMcLedt->setText("   ");
        QVERIFY(!form.bbtnOk->isEnabled());
        form.GcMcLedt->setText("x");
        QVERIFY(form.bbtnOk->isEnabled());
        form.AddFbSpd->click();
        // A fifth row added by AddFbSpd is named from its position, 分部5, in column 1.
        QCOMPARE(form.FbAsg->item(4, 1)->text(), QString::fromUtf8("分部5"));
    }

    // 删除分部 removes the current row; the grid has one from the moment it is filled, and keeps one.
    void deletingPartsNeedsNoClickIntoTheGrid()
    {
        testing_support::FakePrompts prompts;
        projectdlg::TNewGcFrm form(nullptr, prompts);
        form.show();
        const auto names = [&form] {
            QStringList out;
            for (int r = 0; r < form.FbAsg->rowCount(); ++r)
                out << form.FbAsg->item(r, 0)->text() + form.FbAsg->item(r, 1)->text();
            return out;
        };
        // Row 0 is current before any click, so the first delete removes 分部1 and the remaining
        // rows are renumbered from 1.
        QCOMPARE(form.FbAsg->currentRow(), 0);
        form.DelFbSpd->click();
        QCOMPARE(names(), QStringList({"1分部2", "2分部3", "3分部4"}));
        form.FbAsg->setCurrentCell(2, 1);
        form.DelFbSpd->click();
        QCOMPARE(names(), QStringList({"1分部2", "2分部3"}));
        QCOMPARE(form.FbAsg->currentRow(), 1); // the last row removed, the one above it is current
        form.DelFbSpd->click();
        QCOMPARE(names(), QStringList({"1分部2"}));
        QVERIFY(prompts.messages.empty());
        // Deleting the only remaining row is refused with a single error message, and the row
        // stays.
        form.DelFbSpd->click();
        QCOMPARE(names(), QStringList({"1分部2"}));
        QCOMPARE(prompts.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(cp936::toUtf8Lossy(prompts.messages[0].text)),
                 QString::fromUtf8("不能删除,一个工程必须至少有一个部!"));
        QCOMPARE(QString::fromStdString(cp936::toUtf8Lossy(prompts.messages[0].caption)), QString::fromUtf8("禾岚提示"));
        QCOMPARE(prompts.messages[0].icon, ports::MsgIcon::Error);
        form.AddFbSpd->click();
        QCOMPARE(form.FbAsg->currentRow(), 0); // adding keeps the current row
    }
};

QTEST_MAIN(ProjectFormsTest)
#include "project_forms_qtest.moc"
