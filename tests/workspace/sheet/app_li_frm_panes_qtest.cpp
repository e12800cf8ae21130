// The quota and bill panes on the real sheet window: the project's library chosen in the combo, a keyword
// typed into the search box narrowing the list, and a double click on a quota or a bill item adding it to
// the part as a new item.
#include "sheet_window_support.h"

#include "core/model/nav_tree.h"
#include "core/text/cp936.h"
#include "platform/string_grid.h"
#include "support/counting_password.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"
#include "support/typed_keys.h"
#include "libraries/dek_wh_frm.h"
#include "libraries/logic/dek_groups.h"
#include "treeview/my_tree_view.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>

using cp936::gbk;

class AppLiFrmPanesTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGList* Items() { return project->GetObject(0)->GetGgList(); }
    // Walks the first part's items in order and compares each quota code exactly; an empty list
    // gives false.
    bool HasItemCoded(const std::string& code)
    {
        for (int i = 0; i < Items()->Count(); ++i)
            if (Items()->GetObject(i)->GetDeCode() == code)
                return true;
        return false;
    }
    // Starts at row 1, so row 0 is never searched, and matches the text anywhere inside any cell
    // of the remaining rows.
    bool GridShows(const std::string& text)
    {
        const view::GridModel& g = C().Grid();
        for (int row = 1; row < g.rowCount(); ++row)
            for (int col = 0; col < g.colCount(); ++col)
                if (g.cell(col, row).find(text) != std::string::npos)
                    return true;
        return false;
    }
    // Sends one character at a time, so the keyword box sees each as its own typed event, as the
    // search would from a keyboard.
    void Type(const QString& text)
    {
        for (QChar ch : text)
            testing_support::TypeCharacter(w->edtKeyword, ch);
    }
    // Column 2 is the name column, where the tests find 砖墙 at row 1; the double click lands at the
    // cell's centre in viewport coordinates.
    static void DoubleClickRow(platform::TStringGrid* grid, int row)
    {
        const QRect cell = grid->cellRect(2, row);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

private slots:
    // The library folder is written before the window is shown, because the window reads the group
    // file when it opens.
    void init()
    {
        QVERIFY(OpenProgramFolder());
        const std::string folder = AppPath + "定额库/";
        QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
        // The group file names two libraries, but only 土建 gets a .Dek file below, so choosing 装饰
        // always meets a missing file unless a test writes one.
        testing_support::WriteBytes(folder + "2002定额库.lst", gbk("土建\r\n装饰\r\n"));
        TSectionList library;
        // Three quotas in two chapters; 1-1 (砖墙) is the grid's row 1, which the double-click tests
        // rely on.
        testing_support::AddSampleChapter(library, "砌筑", {{"1-1", "砖墙", "m3"}, {"1-2", "石墙", "m3"}});
        testing_support::AddSampleChapter(library, "石作", {{"2-1", "砖基础", "m3"}});
        QVERIFY(library.SaveToFile(folder + "土建.Dek", 0, false));
        // One index node, so the section tree holds exactly one entry.
        TSecList index;
        auto* node = new TSecNode;
        node->Mc = gbk("石作工程");
        node->BeginDeBh = "2-1";
        index.AddOb(node);
        QVERIFY(index.SaveToFile(folder + "土建.idx", 0, false));
        UseSheetColumnWidths();
        NewProject("测试工程");
        project->AddOb(NewPart("砌筑工程"));
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        // The first tab holds the quota pane, so its grid is visible for the clicks below.
        w->tQdZJSearch->setCurrentIndex(0);
    }

    // The window is closed before the project is forgotten.
    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void theProjectsGroupFillsTheComboAndTheFirstLibraryTheGrid()
    {
        // Both combos get one entry for each line of the group file.
        QCOMPARE(w->cbbDek->count(), 2);
        QCOMPARE(w->cbbDek->currentText(), QString::fromUtf8("土建"));
        QCOMPARE(w->cmbInfoPrice->count(), 2);
        QCOMPARE(w->cmbInfoPrice->currentText(), QString::fromUtf8("土建"));
        QCOMPARE(w->asgDek->grid().cell(2, 1), gbk("砖墙"));
        QCOMPARE(w->tvSection->GetCount(), 1);
        // The library combo shows its names whole, and the whole combo within the pane.
        w->tQdZJSearch->setCurrentWidget(w->pgcDek->parentWidget());
        QTRY_VERIFY(w->cbbDek->isVisible());
        // The combo must be at least the width of its longest name plus 20 pixels.
        QVERIFY(w->cbbDek->width() >= w->cbbDek->fontMetrics().horizontalAdvance(QString::fromUtf8("土建")) + 20);
        QVERIFY2(w->cbbDek->geometry().right() < w->pgcDek->width(),
                 qPrintable(QStringLiteral("%1 >= %2").arg(w->cbbDek->geometry().right()).arg(w->pgcDek->width())));
        // Another library of the group whose file is missing: empty grid, no current library, its name in
        // the status bar all the same.
        QString status;
        w->ShowLibraryStatus = [&status](const QString& text) { status = text; };
        w->cbbDek->setCurrentIndex(1);
        QCOMPARE(status, QString::fromUtf8("装饰"));
        // A missing library leaves the grid at 2 rows, the same count the damaged-file tests
        // check.
        QCOMPARE(w->asgDek->grid().rowCount(), 2);
        QCOMPARE(CurDekName, std::string());
        // The totals page's combo chooses the library as well, and keeps showing its choice.
        w->cmbInfoPrice->setCurrentIndex(1);
        QCOMPARE(w->cmbInfoPrice->currentText(), QString::fromUtf8("装饰"));
        w->cmbInfoPrice->setCurrentIndex(0);
        QCOMPARE(CurDekName, gbk("土建"));
        QCOMPARE(w->asgDek->grid().cell(2, 1), gbk("砖墙"));
        QCOMPARE(w->cmbInfoPrice->currentText(), QString::fromUtf8("土建"));
        QCOMPARE(w->cbbDek->currentText(), QString::fromUtf8("土建"));
        // The hook captures the local status by reference, so it is cleared before that variable
        // goes out of scope.
        w->ShowLibraryStatus = nullptr;
    }

    // A library whose file is missing is chosen without a word; one whose file is damaged is told once, and
    // its name stays chosen and in the status bar.
    void aDamagedLibraryIsToldOnceAndItsNameStaysChosen()
    {
        QString status;
        w->ShowLibraryStatus = [&status](const QString& text) { status = text; };
        prompts.messages.clear();
        w->cbbDek->setCurrentIndex(1); // 装饰 has no file
        QCOMPARE(status, QString::fromUtf8("装饰"));
        QVERIFY(prompts.messages.empty());

        const std::string file = AppPath + "定额库/装饰.Dek";
        TSectionList library;
        // Many chapters make the file long enough that cutting it to its first 300 bytes leaves it
        // incomplete.
        for (int k = 1; k <= 40; ++k)
            testing_support::AddSampleChapter(library, "章节" + std::to_string(k), {{std::to_string(k) + "-1", "抹灰", "m2"}});
        QVERIFY(library.SaveToFile(file, 0, false));
        testing_support::WriteBytes(file, testing_support::ReadBytes(file).substr(0, 300));
        // Index 0 first, so that choosing 1 is a real change and the library is read again; Qt
        // emits no change signal for the index already current.
        w->cbbDek->setCurrentIndex(0);
        w->cbbDek->setCurrentIndex(1);
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        const std::string lead = gbk("定额库文件读取失败：\r\n") + cp936::fromUtf8Lossy(file) + "\r\n";
        // Only the leading part is compared; the reason that follows depends on where the reader
        // stopped.
        QVERIFY(prompts.messages[0].text.substr(0, lead.size()) == lead);
        QCOMPARE(prompts.messages[0].caption, gbk("禾岚提示"));
        QCOMPARE(prompts.messages[0].icon, ports::MsgIcon::Error);
        QCOMPARE(status, QString::fromUtf8("装饰"));
        QCOMPARE(w->cbbDek->currentText(), QString::fromUtf8("装饰"));
        QCOMPARE(w->asgDek->grid().rowCount(), 2);
        w->ShowLibraryStatus = nullptr;
    }

    // An empty library file and one of random bytes are told as such when chosen, without a password asked
    // (random bytes have a password slot that is not blank).
    void aLibraryFileThatIsNoneIsToldWhenChosen()
    {
        testing_support::CountingPasswordPort password;
        const std::string file = AppPath + "定额库/装饰.Dek";
        // Each case expects the whole message, reason included.
        const std::pair<std::string, const char*> cases[] = {
            {std::string(), "文件是空的（0 字节），没有任何数据。"},
            {testing_support::RandomBytes(4096), "文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
        };
        for (const auto& [bytes, reason] : cases) {
            testing_support::WriteBytes(file, bytes);
            prompts.messages.clear();
            w->cbbDek->setCurrentIndex(0);
            w->cbbDek->setCurrentIndex(1);
            QCOMPARE(prompts.messages.size(), std::size_t(1));
            QCOMPARE(prompts.messages[0].text,
                     gbk("定额库文件读取失败：\r\n") + cp936::fromUtf8Lossy(file) + "\r\n" + gbk(reason));
            QCOMPARE(prompts.messages[0].caption, gbk("禾岚提示"));
            QCOMPARE(w->asgDek->grid().rowCount(), 2);
        }
        // The count covers both cases, so neither file led to a password prompt.
        QCOMPARE(password.asked, 0);
    }

    // A group file too large to be one is told when the sheet opens; both library combos stay empty.
    void aGroupFileTooLargeToReadIsTold()
    {
        // The group file is only read when the window opens, so the window is closed before the
        // file is replaced and shown again after.
        CloseWindow();
        const std::string group = AppPath + "定额库/2002定额库.lst";
        std::string lines;
        // Lines are added until the size passes the limit, so the file exceeds it by less than one
        // line.
        while (lines.size() <= dekgroups::kMaxGroupFileBytes)
            lines += gbk("土建\r\n");
        testing_support::WriteBytes(group, lines);
        prompts.messages.clear();
        QVERIFY(ShowWindow(true));
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        QCOMPARE(prompts.messages[0].text, gbk("定额库组文件“") + cp936::fromUtf8Lossy(group) +
                                               gbk("”超过1 MB，不是定额库组文件，其中的定额库无法选用。"));
        QCOMPARE(w->cbbDek->count(), 0);
        QCOMPARE(w->cmbInfoPrice->count(), 0);
    }

    void doubleClickOnAQuotaAddsItAsAnItem()
    {
        QCOMPARE(Items()->Count(), 0);
        DoubleClickRow(w->asgDek, 1);
        // QTRY because the item may be added after the event returns.
        QTRY_COMPARE(Items()->Count(), 1);
        QVERIFY(HasItemCoded("1-1"));
        // The new item's name must also appear in the sheet grid.
        QVERIFY(GridShows(gbk("砖墙")));
    }

    void typedKeywordNarrowsTheListAndAClickScrollsTheGrid()
    {
        // Page 1 of the quota pane holds the keyword search.
        w->pgcDek->setCurrentIndex(1);
        w->edtKeyword->setFocus();
        // 砖 matches 砖墙 and 砖基础 but not 石墙, giving 2; adding ",基" keeps only 砖基础, so every
        // comma-separated word must match.
        Type(QString::fromUtf8("砖"));
        QTRY_COMPARE(w->lstResult->count(), 2);
        Type(QString::fromUtf8(",基"));
        QTRY_COMPARE(w->lstResult->count(), 1);
        QCOMPARE(w->lstResult->item(0)->text(), QString::fromUtf8("2-1 砖基础 m3"));
        QListWidgetItem* line = w->lstResult->item(0);
        QTest::mouseClick(w->lstResult->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->lstResult->visualItemRect(line).center());
        // The click moves the quota grid to 砖基础's row, 4.
        QTRY_COMPARE(w->asgDek->grid().row(), 4);
    }

    void doubleClickOnABillItemAddsItAsAnItem()
    {
        w->tQdZJSearch->setCurrentIndex(1);
        view::GridModel& bills = w->sgQdk->grid();
        // The bill grid is filled by hand: a code in column 1 and a name in column 2 of row 1.
        bills.setRowCount(2);
        bills.setCell(1, 1, "010302001");
        bills.setCell(2, 1, gbk("实心砖墙"));
        DoubleClickRow(w->sgQdk, 1);
        QTRY_COMPARE(Items()->Count(), 1);
        QVERIFY(HasItemCoded("010302001"));
    }

    void filedQuotaOutlivesTheMaintenanceWindowAndIsSavedAtClose()
    {
        const std::string file = AppPath + "定额库/补充.Dek";
        // The user settings name the supplementary library file, and loading it must leave that
        // file on disk.
        testing_support::WriteBytes(AppPath + "用户设置.ini", gbk("[常规设置]\r\n补充定额=补充.Dek\r\n"));
        w->LoadSupplementaryLibrary();
        QVERIFY(QFile::exists(QString::fromStdString(file)));
        // This replacement hook files the quota into the given list under a new chapter and
        // reports success, so no dialog is needed.
        C().Context().AddSupplementaryQuota = [](const std::string& deBh, const std::string& deMc, TSectionList* list,
                                                 TGGOb*) {
            testing_support::AddSampleChapter(*list, "自动补充章节", {{deBh, cp936::toUtf8Lossy(deMc), "m3"}});
            return true;
        };
        DoubleClickRow(w->asgDek, 1);
        QTRY_COMPARE(Items()->Count(), 1);
        QVERIFY(w->mniAddByBcDe->isEnabled());
        // Filing marks the supplementary library as changed.
        w->mniAddByBcDe->trigger();
        QVERIFY(BcDekChanged);

        // What the main window's "定额库维护" does around its window.
        w->SaveChangedSupplementaryLibrary();
        // Runs once the maintenance window's modal loop has started and closes it, so DekWh
        // returns.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        DekWh(prompts, w);
        w->LoadSupplementaryLibrary();
        // Reloading after the window must still find the one filed chapter.
        QCOMPARE(BcDek->Count(), 1);

        // Closing the sheet saves the supplementary library, which is then read back from disk to
        // check its chapter and the code 1-1.
        w->CloseSheet();
        TSectionList saved;
        QVERIFY(saved.LoadFromFile(file, false));
        QCOMPARE(saved.Count(), 1);
        QCOMPARE(saved.GetObject(0)->DeList->GetObject(0)->DEBH, std::string("1-1"));
    }
};

QTEST_MAIN(AppLiFrmPanesTest)
#include "app_li_frm_panes_qtest.moc"
