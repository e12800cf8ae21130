// The real sheet window's one door for what the user does: the page switch and the focus moves the window
// makes as it shows its state, and the user's gestures made meanwhile, reach no handler as a command; a timer
// falling due during a prompt inside a command runs after that command's end.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using cp936::gbk;

namespace {

// Counts the commands that ended: each one the door opened ends once.
struct CommandCount : sheet::SheetObserver {
    void SheetChanged(const sheet::SheetChange& change) override
    {
        if (change.commandEnded)
            ++ended;
    }
    int ended = 0;
};

// Prompts whose input box runs a nested event loop, as a modal one does.
struct NestedLoopPrompts : testing_support::FakePrompts {
    std::function<void()> whileOpen;
    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        if (whileOpen)
            whileOpen();
        return FakePrompts::inputQuery(caption, prompt, value);
    }
};

} // namespace

class CommandDoorTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    NestedLoopPrompts nested;
    CommandCount commands;

    TGGList* Items() { return project->GetObject(0)->GetGgList(); }

    // The window over the test's project, answering with the nested-loop prompts.
    [[nodiscard]] bool ShowWindowWithNestedPrompts()
    {
        CurGcOb = gc.get();
        CurAppList = project.get();
        w = new TAppLiFrm(nullptr, &nested);
        AppLiFrm = w;
        w->resize(1000, 600);
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // Every file below the program folder.
    QStringList Files() const
    {
        QStringList files;
        for (QDirIterator it(dir->path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << it.next();
        return files;
    }

private slots:
    void init()
    {
        QVERIFY(OpenProgramFolder());
        UseSheetColumnWidths();
        ResFormat = "%0.2f";
        NewProject("测试工程");
        AddPartOfItems("砌筑工程", {"墙", "砖墙", "墙面", ""});
        commands.ended = 0;
        nested.whileOpen = nullptr;
        nested.inputs.clear();
    }

    void cleanup()
    {
        if (w)
            C().Document().RemoveObserver(commands);
        CloseWindow();
        ForgetProject();
    }

    // The jump from a total to its item ends on the items page with the focus in the expression editor: as
    // the window shows that, the page switches and the focus passes the positioning combo, which the last
    // control of the page had. Neither is the user's: no handler runs on it, and no command but the jump ends.
    void thePageSwitchAndTheFocusMoveAsTheStateShowsReachNoHandler()
    {
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        w->SearchCob->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->SearchCob->lineEdit()->hasFocus());
        ClickTab(kTotalsTab);
        QTRY_VERIFY(w->sgTatol->isVisible());
        QCOMPARE(platform::fromGbk(w->sgTatol->grid().cell(hzcol::Name, 1)), QString::fromUtf8("墙"));
        w->sgTatol->setFocus();
        QTRY_VERIFY(w->sgTatol->hasFocus());
        int pageSignals = 0, comboEntered = 0;
        const QMetaObject::Connection pages =
            connect(w->pgcProject, &QTabWidget::currentChanged, this, [&pageSignals] { ++pageSignals; });
        const QMetaObject::Connection focus =
            connect(qApp, &QApplication::focusChanged, this, [this, &comboEntered](QWidget*, QWidget* now) {
                if (now == w->SearchCob || now == w->SearchCob->lineEdit())
                    ++comboEntered;
            });
        C().Document().AddObserver(commands);

        QTest::mouseDClick(w->sgTatol->viewport(), Qt::LeftButton, {},
                           w->sgTatol->cellRect(hzcol::Quantity, 1).center());
        QTRY_VERIFY(w->JssEdt->hasFocus());
        disconnect(pages);
        disconnect(focus);
        QCOMPARE(pageSignals, 1);
        QVERIFY2(comboEntered > 0, "the focus passes the combo on its way (what this test is about)");
        QCOMPARE(commands.ended, 1);
        // The combo's entering would have emptied it for a new search; the page switch would have ended the
        // edit the jump began.
        QCOMPARE(C().State().SearchBox->text, gbk("墙"));
        QCOMPARE(C().State().SearchBox->selected, 0);
        QCOMPARE(C().Edited().Item(), Items()->GetObject(0));
        QVERIFY(w->JssEdt->isVisible());
    }

    // While the window shows its state, what its widgets do is the program's, whichever handler it would
    // reach: a page, a check box, a menu entry, a library chosen, a search box's text, the focus entering the
    // combo.
    void theUsersGesturesWhileTheStateShowsReachNoHandler()
    {
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        w->sgCalc->setFocus();
        QTRY_VERIFY(w->sgCalc->hasFocus());
        const sheet::SheetWindowState before = C().Window();
        const std::string searched = C().State().SearchBox->text;
        C().Document().AddObserver(commands);
        {
            const sheet::Guard::Lock showing(w->Door().Showing());
            ClickTab(kTotalsTab);
            QTest::mouseClick(w->DisMemcb, Qt::LeftButton);
            QTest::mouseClick(w->cbMaxInput, Qt::LeftButton);
            w->pmHideTree->trigger();
            w->pmiHideDeDH->trigger();
            if (w->cbbDek->count() > 0)
                w->cbbDek->setCurrentIndex(w->cbbDek->count() - 1);
            w->edtKeyword->setText(QString::fromUtf8("墙"));
            w->SearchCob->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(w->SearchCob->lineEdit()->hasFocus());
        }
        QCOMPARE(commands.ended, 0);
        const sheet::SheetWindowState& after = C().Window();
        QCOMPARE(after.ActivePage, before.ActivePage);
        QCOMPARE(after.ShowMemoRows, before.ShowMemoRows);
        QCOMPARE(after.MaxInput, before.MaxInput);
        QCOMPARE(after.TreeVisible, before.TreeVisible);
        QCOMPARE(after.QuotaPaneVisible, before.QuotaPaneVisible);
        QVERIFY(C().Quota().Keyword().empty());
        QCOMPARE(C().State().SearchBox->text, searched);
        // The same gesture made by the user is a command.
        w->pmHideTree->trigger();
        QCOMPARE(commands.ended, 1);
        QCOMPARE(C().Window().TreeVisible, !before.TreeVisible);
    }

    // A menu the user's click opens sets its entries as it shows, inside that click's command: "计算及注释"
    // works on the expression's selection only.
    void aMenuTheUsersClickOpensSetsItsEntries()
    {
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        ClickCell(calccol::Expression, 2, w->JssEdt);
        QTest::keyClicks(w->JssEdt, "2+3");
        QAction* calculate = nullptr;
        for (QAction* a : w->popJss->actions())
            if (a->shortcut() == QKeySequence(Qt::Key_F5))
                calculate = a;
        QVERIFY(calculate);
        for (const bool selected : {true, false, true}) {
            if (selected)
                w->JssEdt->selectAll();
            else
                w->JssEdt->deselect();
            emit w->JssEdt->customContextMenuRequested(QPoint(2, 2));
            QTRY_VERIFY(w->popJss->isVisible());
            QCOMPARE(calculate->isEnabled(), selected);
            w->popJss->hide();
            QTRY_VERIFY(!w->popJss->isVisible());
        }
    }

    // The auto-save falling due while a command's prompt is open (its nested event loop runs the timer) does
    // not save the project half changed: it saves once the command has ended, with the part it added.
    void anAutoSaveDueDuringAPromptRunsAfterTheCommand()
    {
        QVERIFY(ShowWindowWithNestedPrompts());
        ShowFirstPart();
        QVERIFY(Files().filter(QString::fromUtf8("工程文件")).isEmpty());
        nested.inputAnswers = {gbk("基础工程")};
        QStringList savedDuring;
        nested.whileOpen = [&] {
            w->timerAutoSave->start(0);
            QTest::qWait(50);
            savedDuring = Files().filter(QString::fromUtf8("工程文件"));
        };
        auto* add = w->findChild<QToolButton*>("btnAddFB");
        QVERIFY(add);
        add->click();
        QCOMPARE(nested.inputs.size(), std::size_t{1});
        QCOMPARE(project->Count(), 2);
        QVERIFY2(savedDuring.isEmpty(), qPrintable(savedDuring.join(", ")));
        QVERIFY(!Files().filter(QString::fromUtf8("工程文件")).isEmpty());
    }
};

QTEST_MAIN(CommandDoorTest)
#include "command_door_qtest.moc"
