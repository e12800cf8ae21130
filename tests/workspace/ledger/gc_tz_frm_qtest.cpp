// The ledger dialog's command bar: a click on an entry runs that entry's command (the commands that open no
// window of their own are clicked here, on an empty ledger).

#include "workspace/ledger/gc_tz_frm.h"

#include "core/globals/global_var.h"
#include "support/fake_prompts.h"
#include "support/temp_folder.h"

#include <QListWidget>
#include <QtTest>

#include <filesystem>

class LedgerBarTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        std::filesystem::create_directories(std::filesystem::path(folder_.path) / "工程文件");
        SetAppPath(folder_.path);
    }

    void aClickOnTheBarRunsItsEntrysCommand()
    {
        testing_support::FakePrompts prompts;
        ledger::TGcTzFrm dialog(nullptr, prompts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QListWidget* bar = dialog.fcOutlookBar1OutlookList1;
        const auto click = [&](const QString& text) {
            const QList<QListWidgetItem*> found = bar->findItems(text, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(found[0]).center());
        };
        // Nothing is chosen on an empty ledger: deleting and renaming ask nothing and change nothing.
        click(QString::fromUtf8("删除工程"));
        click(QString::fromUtf8("更改名称"));
        QVERIFY(prompts.messages.empty());
        QVERIFY(dialog.isVisible());
        click(QString::fromUtf8("退出台帐"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

private:
    testing_support::TempFolder folder_{"calcora-ledger-bar"};
};

QTEST_MAIN(LedgerBarTest)
#include "gc_tz_frm_qtest.moc"
