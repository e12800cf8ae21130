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
        form.Build(nullptr, cp936::gbk("更改密码"));
        QCOMPARE(form.windowTitle(), QString::fromUtf8("更改密码"));
        QVERIFY(!form.edtOld->isEnabled());
        QCOMPARE(form.edtNew->echoMode(), QLineEdit::Password);
        QCOMPARE(form.size(), QSize(317, 164));
        form.show();
        form.edtNew->setText("a");
        form.edtRepeat->setText("b");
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
        QCOMPARE(form.FbAsg->rowCount(), 4);
        QVERIFY(!(form.FbAsg->item(0, 0)->flags() & Qt::ItemIsEditable));
        QWidget* expected[] = {form.GcMcLedt, form.Bzdwledt, form.JsDwledt, form.Bzrledt, form.hdrledt};
        for (int i = 1; i < 5; ++i)
            QCOMPARE(expected[i - 1]->nextInFocusChain(), expected[i]);
        form.GcMcLedt->setText("   ");
        QVERIFY(!form.bbtnOk->isEnabled());
        form.GcMcLedt->setText("x");
        QVERIFY(form.bbtnOk->isEnabled());
        form.AddFbSpd->click();
        QCOMPARE(form.FbAsg->item(4, 1)->text(), QString::fromUtf8("分部5"));
    }
};

QTEST_MAIN(ProjectFormsTest)
#include "project_forms_qtest.moc"
