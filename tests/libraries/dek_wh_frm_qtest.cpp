// The maintenance window under real mouse events: groups in the combo, the chosen group's libraries in the
// list, a library added through its button and a double click opening the editor on the library's file.
#include "core/globals/global_var.h"
#include "core/text/cp936.h"
#include "libraries/dek_wh_frm.h"
#include "support/fake_prompts.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using cp936::gbk;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

class DekWhFormTest : public QObject {
    Q_OBJECT
private slots:
    void addsALibraryAndEditsItOnDoubleClick()
    {
        testing_support::TempFolder temp("calcora-dekwh");
        SetAppPath(temp.path);
        // The folder holds the group lists. Each .lst file is one group, with one library name per
        // CR LF line.
        const std::string folder = AppPath + "定额库/";
        QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
        WriteBytes(folder + "2002定额库.lst", gbk("土建\r\n装饰\r\n"));
        WriteBytes(folder + "其它.lst", gbk("市政\r\n"));

        testing_support::FakePrompts prompts;
        TfrmDekWh form(prompts);
        std::vector<std::string> edited;
        // Double clicks are recorded here instead of opening the editor.
        form.logic().EditDek = [&edited](const std::string& path) { edited.push_back(path); };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Two .lst files make two groups. The first group's two libraries fill the list, with the
        // first one selected.
        QCOMPARE(form.cbbDek->count(), 2);
        QCOMPARE(form.lstDek->count(), 2);
        QCOMPARE(form.lstDek->currentRow(), 0);

        prompts.inputAnswers = {gbk("园林")};
        // The queued answer names the new library. It is appended as a line to the chosen group's
        // file and becomes the selected item.
        QTest::mouseClick(form.btnAddDek, Qt::LeftButton);
        QCOMPARE(form.lstDek->count(), 3);
        QCOMPARE(form.lstDek->currentItem()->text(), QString::fromUtf8("园林"));
        QCOMPARE(ReadBytes(folder + "2002定额库.lst"), gbk("土建\r\n装饰\r\n园林\r\n"));

        QListWidgetItem* first = form.lstDek->item(0);
        const QPoint at = form.lstDek->visualItemRect(first).center();
        QTest::mouseClick(form.lstDek->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(form.lstDek->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // The recorder receives two paths, 园林.Dek and then 土建.Dek, each built as the folder plus
        // the library name.
        QCOMPARE(edited, (std::vector<std::string>{folder + "园林.Dek", folder + "土建.Dek"}));

        // Choosing the other group refills the list from 其它.lst.
        form.cbbDek->setCurrentIndex(1);
        QCOMPARE(form.lstDek->count(), 1);
        QCOMPARE(form.lstDek->item(0)->text(), QString::fromUtf8("市政"));
        // Clears AppPath before the temporary folder is removed at the end of the scope.
        SetAppPath({});
    }
};

QTEST_MAIN(DekWhFormTest)
#include "dek_wh_frm_qtest.moc"
