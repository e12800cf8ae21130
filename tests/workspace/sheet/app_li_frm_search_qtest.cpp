// Finding items and typing aids on the real sheet window: the positioning combo searched with Enter, F3 and
// its list, F3 kept by the expression editor, the token menu on F7, and expressions typed through the
// on-screen keyboard and the symbol panel, whose buttons leave the focus in the editor.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/model/hz_rows.h"
#include "core/model/item_eval.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "tools/dock_panel.h"
#include "tools/symbol_panel_frm.h"
#include "tools/virtual_keyboard_frm.h"
#include "treeview/my_tree_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using cp936::gbk;

namespace {

void Commit(QWidget* edit, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

} // namespace

class AppLiFrmSearchTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    TGGList* Items() { return project->GetObject(0)->GetGgList(); }
    TGGOb* Item(int k) { return Items()->GetObject(k); }
    int Selected() { return C().State().SearchBox->selected; }
    void ClickExpression(int row) { ClickCell(calccol::Expression, row, w->JssEdt); }
    void ShowKeyboardTab() { w->tQdZJSearch->setCurrentIndex(w->tQdZJSearch->count() - 1); }

    // Clicks a button of the keyboard or the symbol panel; the keys it sends arrive after the click.
    static void Press(QToolButton* button)
    {
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void Keys(std::initializer_list<const char*> captions)
    {
        for (const char* caption : captions)
            Press(w->VirtualKeyboard->Button(caption));
    }

private slots:
    void init()
    {
        // Two shortcuts on one key would make Qt drop the key with this warning.
        QTest::failOnWarning(QRegularExpression("Ambiguous"));
        QVERIFY(OpenProgramFolder());
        UseSheetColumnWidths();
        ResFormat = "%0.2f";
        FoundClr = 0x000000FF;
        NewProject("测试工程");
        AddPartOfItems("砌筑工程", {"墙", "砖墙", "墙面", ""});
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
    }

    void cleanup()
    {
        CloseWindow();
        ForgetProject();
    }

    void theComboSearchesWithEnterF3AndItsList()
    {
        w->sgCalc->setFocus();
        w->SearchCob->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(w->SearchCob->count(), 4); // entered: the list made from the part
        QCOMPARE(w->SearchCob->itemText(1), QString::fromUtf8("2－砖墙"));
        // Keys reach the combo, which hands them to its edit.
        Commit(w->SearchCob, QString::fromUtf8("墙"));
        QTest::keyClick(w->SearchCob, Qt::Key_Return);
        QCOMPARE(Selected(), 0);
        QCOMPARE(C().Edited().Item(), Item(0));
        QCOMPARE(w->SearchCob->currentText(), QString::fromUtf8("墙"));
        QCOMPARE(C().Grid().cellColor(calccol::Number, Item(0)->BeRow), FoundClr);
        // The expression editor stands on the found item; the keys stay with the combo.
        QVERIFY(w->JssEdt->isVisible());
        QCOMPARE(C().Cells().Editors().JssEdt.tag, Item(0)->BeRow);
        QTest::qWait(20); // no timer hands the focus on later
        QVERIFY(w->SearchCob->lineEdit()->hasFocus());

        // Enter, F3 and the button walk on through the matches and start over after the last.
        struct Step {
            const char* way;
            int found;
        } const steps[] = {{"Enter", 1}, {"F3", 2}, {"F3", 2}, {"模糊查询", 0}, {"Enter", 1}};
        for (const Step& step : steps) {
            const QByteArray way(step.way);
            if (way == "Enter")
                QTest::keyClick(w->SearchCob, Qt::Key_Return);
            else if (way == "F3")
                QTest::keyClick(w->SearchCob, Qt::Key_F3);
            else
                QTest::mouseClick(w->btnQuery, Qt::LeftButton);
            QCOMPARE(Selected(), step.found);
            QCOMPARE(C().Edited().Item(), Item(step.found));
            QCOMPARE(C().Cells().Editors().JssEdt.tag, Item(step.found)->BeRow);
            QVERIFY2(w->SearchCob->lineEdit()->hasFocus(), step.way);
            QCOMPARE(w->SearchCob->currentText(), QString::fromUtf8("墙"));
        }
        QVERIFY(Items()->GetObject(0)->Jss.empty()); // no key went into an expression

        // F3 anywhere else searches on: the grid, the tree.
        w->sgCalc->setFocus();
        QTest::keyClick(w->sgCalc, Qt::Key_F3);
        QCOMPARE(Selected(), 2);
        w->MyTv->setFocus();
        QTest::keyClick(w->MyTv, Qt::Key_F3);
        QCOMPARE(Selected(), 2); // past the last match: nothing found, the next search starts over
        QTest::keyClick(w->MyTv, Qt::Key_F3);
        QCOMPARE(Selected(), 0);

        // Once the user works in the expression editor, F3 is "插入空行": blanks go in, the search stays.
        ClickExpression(Item(2)->BeRow);
        Commit(w->JssEdt, QString::fromUtf8("长"));
        w->JssEdt->setCursorPosition(1);
        QTest::keyClick(w->JssEdt, Qt::Key_F3);
        QCOMPARE(Selected(), 0);
        QVERIFY(Item(2)->Jss.size() > gbk("长").size());
        QCOMPARE(Item(2)->Jss.substr(gbk("长").size(), 1), std::string(" "));

        // An entry's own text typed and Enter: one search, which found it and goes on after it next time.
        w->sgCalc->setFocus();
        w->SearchCob->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->SearchCob->currentText().isEmpty());
        Commit(w->SearchCob, QString::fromUtf8("2－砖墙"));
        QTest::keyClick(w->SearchCob, Qt::Key_Return);
        QCOMPARE(Selected(), 1);
        QCOMPARE(C().State().SearchBox->start, sheet::SearchStart::AfterSelected);

        // Choosing "2－砖墙" from the list searches its text from the top.
        w->SearchCob->showPopup();
        QAbstractItemView* list = w->SearchCob->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(w->SearchCob->model()->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(Selected(), 1);
        QCOMPARE(C().Edited().Item(), Item(1));
        QCOMPARE(w->SearchCob->currentText(), QString::fromUtf8("2－砖墙"));
    }

    void typingInTheComboDropsItsListWithoutTakingTheKeys()
    {
        w->sgCalc->setFocus();
        w->SearchCob->setFocus(Qt::MouseFocusReason);
        QLineEdit* edit = w->SearchCob->lineEdit();
        QTRY_VERIFY(edit->hasFocus());
        auto* drop = w->findChild<QListWidget*>("SearchCobList");
        QVERIFY(drop);
        QVERIFY(!drop->isVisible());
        QTest::keyClicks(w->SearchCob, "1");
        QTRY_VERIFY(drop->isVisible());
        // The whole list, neither filtered nor completed; the keys go on into the edit.
        QCOMPARE(drop->count(), 4);
        QCOMPARE(drop->item(2)->text(), QString::fromUtf8("3－墙面"));
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(w->SearchCob, "2");
        QCOMPARE(edit->text(), QString("12"));
        QVERIFY(drop->isVisible());
        QVERIFY(!w->SearchCob->view()->isVisible());
        QVERIFY(drop->geometry().top() >= w->SearchCob->mapToGlobal(QPoint(0, w->SearchCob->height())).y());
        const QString shot = qEnvironmentVariable("SEARCH_SHOT");
        if (!shot.isEmpty())
            w->grab().save(shot);
        // Esc closes it and only it; typing drops it again.
        QTest::keyClick(w->SearchCob, Qt::Key_Escape);
        QVERIFY(!drop->isVisible());
        QCOMPARE(edit->text(), QString("12"));
        QTest::keyClick(w->SearchCob, Qt::Key_Backspace);
        QTRY_VERIFY(drop->isVisible());
        // A click on an entry searches its text.
        QListWidgetItem* second = drop->item(1);
        QTest::mouseClick(drop->viewport(), Qt::LeftButton, {}, drop->visualItemRect(second).center());
        QTRY_VERIFY(!drop->isVisible());
        QCOMPARE(Selected(), 1);
        QCOMPARE(C().Edited().Item(), Item(1));
        // F3 searches and closes it; so does leaving the combo.
        edit->selectAll();
        QTest::keyClicks(w->SearchCob, "3");
        QTRY_VERIFY(drop->isVisible());
        QTest::keyClick(w->SearchCob, Qt::Key_F3);
        QVERIFY(!drop->isVisible());
        QCOMPARE(Selected(), 2);
        QTest::keyClicks(w->SearchCob, "-");
        QTRY_VERIFY(drop->isVisible());
        w->sgCalc->setFocus();
        QTRY_VERIFY(!drop->isVisible());
    }

    void aDoubleClickOnATotalBringsItsItemForwardInTheExpressionEditor()
    {
        w->pgcProject->setCurrentIndex(1);
        QTRY_VERIFY(w->sgTatol->isVisible());
        const view::GridModel& totals = w->sgTatol->grid();
        QCOMPARE(platform::fromGbk(totals.cell(hzcol::Name, 2)), QString::fromUtf8("砖墙"));
        QTest::mouseDClick(w->sgTatol->viewport(), Qt::LeftButton, {}, w->sgTatol->cellRect(hzcol::Quantity, 2).center());
        QCOMPARE(w->pgcProject->currentIndex(), 0);
        QCOMPARE(C().Edited().Item(), Item(1));
        QVERIFY(sheet::EditedItem::IsEdited(Item(1)));
        QCOMPARE(w->SearchCob->currentText(), QString::fromUtf8("砖墙"));
        QVERIFY(w->JssEdt->isVisible());
        QCOMPARE(C().Cells().Editors().JssEdt.tag, Item(1)->BeRow);
        QTRY_VERIFY(w->JssEdt->hasFocus());
        // The next command stays on the page.
        w->sbRefushClick();
        QCOMPARE(w->pgcProject->currentIndex(), 0);
    }

    // The items page coming back gives the focus to the control that last had it there, the positioning combo,
    // and the window then gives it to the expression editor: the program's own moves, which enter the combo
    // for no user.
    void theJumpFromATotalKeepsItsNameInTheComboForTheNextSearch()
    {
        w->sgCalc->setFocus();
        w->SearchCob->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->SearchCob->lineEdit()->hasFocus());
        ClickTab(kTotalsTab);
        QTRY_VERIFY(w->sgTatol->isVisible());
        const view::GridModel& totals = w->sgTatol->grid();
        QCOMPARE(platform::fromGbk(totals.cell(hzcol::Name, 1)), QString::fromUtf8("墙"));
        w->sgTatol->setFocus();
        QTRY_VERIFY(w->sgTatol->hasFocus());
        QWidget* comboEntered = nullptr;
        const QMetaObject::Connection watch =
            connect(qApp, &QApplication::focusChanged, this, [this, &comboEntered](QWidget*, QWidget* now) {
                if (now && (now == w->SearchCob || now == w->SearchCob->lineEdit()))
                    comboEntered = now;
            });
        QTest::mouseDClick(w->sgTatol->viewport(), Qt::LeftButton, {}, w->sgTatol->cellRect(hzcol::Quantity, 1).center());
        QTRY_VERIFY(w->JssEdt->hasFocus());
        disconnect(watch);
        QVERIFY2(comboEntered, "the focus passes the combo on its way (what this test is about)");
        QCOMPARE(C().Edited().Item(), Item(0));
        QCOMPARE(Selected(), 0);
        QCOMPARE(C().State().SearchBox->text, gbk("墙"));
        // The next command shows the combo as the jump left it, and 模糊查询 goes on to the next item of the name.
        QTest::mouseClick(w->btnQuery, Qt::LeftButton);
        QCOMPARE(w->SearchCob->currentText(), QString::fromUtf8("墙"));
        QCOMPARE(Selected(), 1);
        QCOMPARE(C().Edited().Item(), Item(1));
        QCOMPARE(C().Grid().cellColor(calccol::Number, Item(1)->BeRow), FoundClr);
    }

    void theSymbolsTokensAndTypedTextReachThePanesSearchBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("before"); // "|" is the caret, [...] the selection
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        for (const char* box : {"edtKeyword", "edtQdKeyword"}) {
            const QString b = QString::fromLatin1(box);
            QTest::addRow("%s symbol", box) << b << "SelectChar" << "砖|" << "墙" << "砖墙|";
            QTest::addRow("%s bracket pair", box) << b << "SelectChar" << "a[bc]d" << "SQRT()" << "aSQRT(|)d";
            QTest::addRow("%s token", box) << b << "token" << "a[bc]d" << "平方(...)" << "a平方(bc|)d";
            QTest::addRow("%s typed", box) << b << "AddCharByMessage" << "|墙" << "砖" << "砖|墙";
        }
    }

    void theSymbolsTokensAndTypedTextReachThePanesSearchBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QLineEdit* edit = w->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        w->tQdZJSearch->setCurrentIndex(box == "edtKeyword" ? 0 : 1);
        if (box == "edtKeyword")
            w->pgcDek->setCurrentIndex(1);
        QTRY_VERIFY(edit->isVisible());
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QString plain = before;
        plain.remove('|').remove('[').remove(']');
        edit->setText(plain);
        if (const int open = before.indexOf('['); open >= 0)
            edit->setSelection(open, before.indexOf(']') - open - 1);
        else
            edit->setCursorPosition(before.indexOf('|'));
        if (way == "SelectChar") {
            QToolButton symbol;
            symbol.setText(text);
            w->SelectChar(&symbol);
        } else if (way == "AddCharByMessage") {
            QVERIFY(w->AddCharByMessage(text));
        } else {
            QTest::keyClick(edit, Qt::Key_F7);
            QTRY_VERIFY(w->popTokenS->isVisible());
            QAction* token = nullptr;
            for (QAction* a : w->popTokenS->actions())
                if (a->text() == text)
                    token = a;
            QVERIFY(token);
            w->popTokenS->setActiveAction(token);
            QTest::keyClick(w->popTokenS, Qt::Key_Return);
            QTRY_VERIFY(!w->popTokenS->isVisible());
        }
        QString shown = after;
        QCOMPARE(edit->text(), shown.remove('|'));
        QCOMPARE(edit->cursorPosition(), after.indexOf('|'));
        QVERIFY(edit->hasFocus());
        // Nothing reached the items.
        for (int k = 0; k < Items()->Count(); ++k)
            QVERIFY(Item(k)->Jss.empty());
    }

    void nothingIsTypedWithoutAnEditBoxActive()
    {
        w->sgCalc->setFocus();
        QVERIFY(!w->AddCharByMessage(QString::fromUtf8("墙")));
        QVERIFY(!w->AddCharByMessage(QString()));
        QToolButton symbol;
        symbol.setText(QString::fromUtf8("墙"));
        w->SelectChar(&symbol);
        QVERIFY(w->edtKeyword->text().isEmpty());
        QVERIFY(Item(0)->Jss.empty());
    }

    void f7WrapsTheEditorsSelectionInAToken()
    {
        ClickExpression(Item(0)->BeRow);
        for (const QChar ch : QString("3+4"))
            QTest::keyClick(w->JssEdt, ch.toLatin1());
        w->JssEdt->selectAll();
        QTest::keyClick(w->JssEdt, Qt::Key_F7);
        QTRY_VERIFY(w->popTokenS->isVisible());
        QAction* square = nullptr;
        for (QAction* a : w->popTokenS->actions())
            if (a->text() == QString::fromUtf8("平方(...)"))
                square = a;
        QVERIFY(square);
        w->popTokenS->setActiveAction(square);
        QTest::keyClick(w->popTokenS, Qt::Key_Return);
        QTRY_COMPARE(w->JssEdt->text(), QString::fromUtf8("平方(3＋4)"));
        QCOMPARE(Item(0)->Jss, gbk("平方(3＋4)"));
        QCOMPARE(Item(0)->JG, 49.0);
    }

    void theKeyboardAndTheSymbolPanelTypeIntoTheExpressionEditor()
    {
        ShowKeyboardTab();
        // With the grid active a symbol goes nowhere, though the expression editor stands open.
        ClickExpression(Item(0)->BeRow);
        w->sgCalc->setFocus();
        QVERIFY(w->JssEdt->isVisible());
        Press(w->SymbolPanel->Button("墙"));
        QVERIFY(w->JssEdt->text().isEmpty());
        QVERIFY(Item(0)->Jss.empty());

        ClickExpression(Item(0)->BeRow);

        Keys({"1", "2", "×", "3", "＋"});
        Press(w->SymbolPanel->Button("SQRT()"));
        // The arrow leaves the brackets; the "0" before a leading point comes as with typed keys.
        Keys({"9", "→", "＋", ".", "5"});
        QVERIFY(w->JssEdt->hasFocus()); // no button took it
        QCOMPARE(platform::fromGbk(Item(0)->Jss), QString::fromUtf8("12×3＋SQRT(9)＋0.5"));
        QCOMPARE(Item(0)->JG, 39.5);
        Keys({"<=", "<=", "<=", "<="});
        QCOMPARE(platform::fromGbk(Item(0)->Jss), QString::fromUtf8("12×3＋SQRT(9)"));
        // Enter goes to the next item, whose result the first item's shows on the grid.
        Keys({"Enter"});
        QTRY_COMPARE(C().Edited().Item(), Item(1));
        QCOMPARE(C().Grid().cell(calccol::Quantity, Item(0)->BeRow), std::string("39.00"));
    }

    void aPanelFloatsAndDocksByItsTitleBarAndStillTypes()
    {
        ShowKeyboardTab();
        auto* panel = qobject_cast<TDockPanel*>(w->VirtualKeyboard->parentWidget());
        QVERIFY(panel);
        QWidget* home = panel->parentWidget();
        QTest::mouseDClick(panel->TitleBar(), Qt::LeftButton);
        QVERIFY(panel->IsFloating());
        QVERIFY(panel->isVisible());
        // The offscreen platform activates every window it shows; a desktop leaves a focusless tool window be.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        ClickExpression(Item(0)->BeRow);
        Keys({"7"});
        QVERIFY(w->JssEdt->hasFocus());
        QCOMPARE(Item(0)->Jss, std::string("7"));
        QTest::mouseDClick(panel->TitleBar(), Qt::LeftButton);
        QVERIFY(!panel->IsFloating());
        QCOMPARE(panel->parentWidget(), home);
        QVERIFY(panel->isVisible());
        // Floating, it still goes away with the sheet.
        QTest::mouseDClick(panel->TitleBar(), Qt::LeftButton);
        QPointer<TDockPanel> floating(panel);
        CloseWindow();
        QVERIFY(floating.isNull());
    }
};

QTEST_MAIN(AppLiFrmSearchTest)
#include "app_li_frm_search_qtest.moc"
