#include "support/fake_prompts.h"
#include "support/temp_folder.h"
#include "workspace/restore/project_file_recover_frm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A project folder whose "备份" holds the named copies (each holding its own name), and the restore dialog
// over it.
struct RecoverFixture {
    explicit RecoverFixture(std::initializer_list<const char*> backups)
    {
        fs::create_directories(fs::u8path(folder + "备份"));
        for (const char* name : backups)
            std::ofstream(fs::u8path(folder + name), std::ios::binary) << name;
    }
    std::unique_ptr<restore::TfrmProjectFileRecover> MakeForm()
    {
        auto recover =
            std::make_unique<restore::TProjectFileRecover>(prompts, folder, ".qx", ".~qx", nullptr, false, "");
        return std::make_unique<restore::TfrmProjectFileRecover>(nullptr, prompts, std::move(recover));
    }
    testing_support::TempFolder temp{"calcora-recover-form"};
    const std::string folder = temp.path + "/";
    testing_support::FakePrompts prompts;
};

} // namespace

class RecoverFormTest : public QObject {
    Q_OBJECT
private slots:
    // However the filter box is entered, its prompt goes: what is typed is the whole filter, also typed
    // slowly while the list finds the first row matching, and 恢复 restores the copy the list shows.
    void enteringTheFilterBoxClearsItsPrompt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("back tab from the list") << "backtab";
        QTest::newRow("tab from 取消") << "tab";
    }
    void enteringTheFilterBoxClearsItsPrompt()
    {
        QFETCH(QString, how);
        RecoverFixture fixture{"备份/Plan.bak1", "备份/Quay.bak1", "备份/甲.bak1"};
        const auto dialog = fixture.MakeForm();
        restore::TfrmProjectFileRecover& form = *dialog;
        const std::string& folder = fixture.folder;
        const testing_support::FakePrompts& prompts = fixture.prompts;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY(form.lvPrjectList->hasFocus());
        QCOMPARE(form.lvPrjectList->topLevelItemCount(), 3);
        QCOMPARE(form.cbbFilter->currentText(), QString::fromUtf8("输入要筛选的名称..."));

        QLineEdit* box = form.cbbFilter->lineEdit();
        if (how == "click") {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        } else if (how == "backtab") {
            QTest::keyClick(form.lvPrjectList, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            form.btnCancel->setFocus();
            QTest::keyClick(form.btnCancel, Qt::Key_Tab);
        }
        QVERIFY(form.cbbFilter->hasFocus());
        QCOMPARE(box->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), 'P');
        QTest::qWait(300); // the list has found its row meanwhile
        QTest::keyClick(QApplication::focusWidget(), 'l');
        QCOMPARE(box->text(), QString("Pl"));
        QCOMPARE(form.lvPrjectList->topLevelItemCount(), 1);
        QTRY_COMPARE(form.selectedRow(), 0);
        QVERIFY(form.cbbFilter->hasFocus());

        form.btnOK->click();
        QCOMPARE(prompts.messages.size(), size_t(1)); // the question, answered OK
        QCOMPARE(form.result(), int(QDialog::Accepted));
        std::ifstream restored(fs::u8path(folder + "Plan.qx"), std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(restored), {}), std::string("备份/Plan.bak1"));
    }

    // With a filter nothing matches, 恢复 finds no rows and closes the dialog as with no backups at all.
    void restoringFromAnEmptyFilteredListCloses()
    {
        RecoverFixture fixture{"备份/Plan.bak1"};
        const auto dialog = fixture.MakeForm();
        restore::TfrmProjectFileRecover& form = *dialog;
        const std::string& folder = fixture.folder;
        const testing_support::FakePrompts& prompts = fixture.prompts;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.cbbFilter->setFocus();
        QTest::keyClicks(form.cbbFilter, "x");
        QCOMPARE(form.lvPrjectList->topLevelItemCount(), 0);
        form.btnOK->click();
        QVERIFY(prompts.messages.empty());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!fs::exists(fs::u8path(folder + "Plan.qx")));
    }
};

QTEST_MAIN(RecoverFormTest)
#include "project_file_recover_frm_qtest.moc"
