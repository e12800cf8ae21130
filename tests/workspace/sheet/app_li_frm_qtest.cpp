// The sheet window at its Qt edge: real key and input-method events reach the editors, text crosses between
// Unicode and code page 936 with the caret converted between characters and bytes, compositions outlive the
// program's own updates, and the window goes away cleanly with an editor focused.
#include "sheet_window_support.h"

#include "core/model/calc_columns.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "core/view/grid.h"
#include "platform/grid_find_dialog.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "tools/virtual_keyboard_frm.h"
#include "treeview/my_tree_view.h"

#include <QComboBox>
#include <QAbstractItemView>
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>

#include "support/typed_keys.h"

#include <memory>

using cp936::gbk;

namespace {

constexpr int FirstItemRow = 2;
const QChar HomeMark = u'^'; // in a typed sequence: the Home key

// Keys as the keyboard sends them; characters beyond ASCII arrive committed by the input method.
void Type(QWidget* edit, const QString& text)
{
    for (const QChar ch : text) {
        if (ch == HomeMark) {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(edit, &home);
            continue;
        }
        testing_support::TypeCharacter(edit, ch);
    }
}

void Commit(QWidget* edit, const QString& text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

void Compose(QWidget* edit, const QString& preedit)
{
    QInputMethodEvent compose(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                                    static_cast<int>(preedit.size()), 1)});
    QApplication::sendEvent(edit, &compose);
}

} // namespace

class AppLiFrmTest : public QObject, testing_support::SheetWindowFixture {
    Q_OBJECT

    const sheet::CellEditor& JssState() { return C().Cells().Editors().Editor(sheet::EditorId::Jss); }
    TGGOb* FirstItem() { return project->GetObject(0)->GetGgList()->GetObject(0); }
    QString ProjectFile() const { return dir->filePath(QString::fromUtf8("工程文件/测试工程.qx")); }

    void ClickExpression(int row) { ClickCell(calccol::Expression, row, w->JssEdt); }

private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); } // a steady caret: grabs compare equal

    void init()
    {
        QVERIFY(OpenProgramFolder());
        // The bill-item library the sheet opens at its creation.
        QVERIFY(QDir(dir->path()).mkpath(QString::fromUtf8("清单库")));
        QVERIFY2(QFile::copy(QString::fromUtf8(CALCORA_SHARED_FIXTURES "/QdData.Dat"),
                             dir->filePath(QString::fromUtf8("清单库/QdData.Dat"))),
                 "the shared fixture QdData.Dat is missing: configure with -DCALCORA_SHARED_FIXTURES");
        UseSheetColumnWidths();
        CalcBKClr = 0x00FFFFFF, MemoBKClr = 0x00E0FFFF, QdBkClr = 0x00FFE8D0;
        DefClr = 0x00000000, RightClr = 0x00008000, ErrorClr = 0x000000FF;
        ResFormat = "%0.2f";

        NewProject("测试工程");
        AddPartOfItems("土石方工程", {"挖基槽土方", "回填土"});
        QVERIFY(ShowWindow(true));
        ShowFirstPart();
        ClickExpression(FirstItemRow);
    }

    void cleanup()
    {
        CloseWindow();
        QCOMPARE(AppLiFrm, nullptr);
        QCOMPARE(CalcParser, nullptr);
        ForgetProject();
    }

    // A real mouse press gives the focus to the first widget, from the one pressed outwards, that takes it
    // on a click (Qt does so for the window system's events only, so the test walks as Qt does). The
    // keypad's buttons take none; past them the sheet stands in for its editor, so the editor keeps the
    // focus, its text and its caret, and the keypad's key lands at the caret.
    void aClickOnTheKeypadLeavesTheEditorFocusedAndTypesAtItsCaret()
    {
        Type(w->JssEdt, "3*4");
        QVERIFY(w->JssEdt->hasFocus());
        w->JssEdt->setCursorPosition(1); // after the 3
        QToolButton* plus = w->VirtualKeyboard->Button("＋");
        QVERIFY(plus);
        QWidget* taker = plus;
        while (taker && !(taker->focusPolicy() & Qt::ClickFocus) && !taker->isWindow())
            taker = taker->parentWidget();
        QVERIFY2(taker && (taker->focusPolicy() & Qt::ClickFocus), "the sheet takes the press for its editor");
        taker->setFocus(Qt::MouseFocusReason);
        QVERIFY(w->JssEdt->hasFocus());
        QVERIFY(JssState().visible);
        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3×4"));

        QTest::mouseClick(plus, Qt::LeftButton);
        QTRY_COMPARE(w->JssEdt->text(), QString::fromUtf8("3＋×4"));
        QCOMPARE(FirstItem()->Jss, gbk("3＋×4"));
    }

    void typedTextReachesTheItemInCodePage936_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // the item's expression and the editor's text
        QTest::addColumn<int>("caretChars");   // the edit's caret
        QTest::addColumn<int>("caretBytes");   // the controller's caret
        QTest::addColumn<QString>("quantity"); // the quantity cell; empty: not looked at

        QTest::newRow("operators folded, equals dropped") << "3+4=" << QString::fromUtf8("3＋4") << 3 << 4 << "7.00";
        QTest::newRow("a committed Chinese character") << QString::fromUtf8("长") << QString::fromUtf8("长") << 1 << 2
                                                        << QString();
        QTest::newRow("committed before typed text") << QString::fromUtf8("3*2^长")
                                                      << QString::fromUtf8("长3×2") << 1 << 2 << QString();
        QTest::newRow("typed after committed text") << QString::fromUtf8("长宽2")
                                                     << QString::fromUtf8("长宽2") << 3 << 5 << QString();
    }

    void typedTextReachesTheItemInCodePage936()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, caretChars);
        QFETCH(int, caretBytes);
        QFETCH(QString, quantity);

        Type(w->JssEdt, typed);

        QCOMPARE(w->JssEdt->text(), stored);
        QCOMPARE(w->JssEdt->cursorPosition(), caretChars);
        QCOMPARE(JssState().caret(), caretBytes);
        QCOMPARE(FirstItem()->Jss, gbk(stored.toUtf8().constData()));
        if (!quantity.isEmpty()) {
            QCOMPARE(FirstItem()->JG, 7.0);
            QCOMPARE(QString::fromStdString(C().Grid().cell(calccol::Quantity, FirstItemRow)), quantity);
        }
        QVERIFY(w->JssEdt->isVisible());
        QVERIFY(w->JssEdt->hasFocus());
    }

    void charactersOutsideTheCodePageAreRefused_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("asKey"); // sent as a key's text rather than committed
        QTest::newRow("emoji committed") << QString::fromUcs4(U"\U0001F600") << false;
        QTest::newRow("emoji as a key") << QString::fromUcs4(U"\U0001F600") << true;
        QTest::newRow("Thai letter committed") << QString::fromUtf8("ก") << false;
    }

    void charactersOutsideTheCodePageAreRefused()
    {
        QFETCH(QString, character);
        QFETCH(bool, asKey);
        Type(w->JssEdt, QString::fromUtf8("3+长"));
        const std::string before = FirstItem()->Jss;
        QCOMPARE(before, gbk("3＋长"));

        if (asKey) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
            QApplication::sendEvent(w->JssEdt, &press);
        } else {
            Commit(w->JssEdt, character);
        }

        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3＋长"));
        QCOMPARE(w->JssEdt->cursorPosition(), 3);
        QCOMPARE(FirstItem()->Jss, before);
        QCOMPARE(JssState().text(), before);
        QCOMPARE(JssState().caret(), 5);
        // The editor still takes text afterwards.
        Type(w->JssEdt, "2");
        QCOMPARE(FirstItem()->Jss, gbk("3＋长2"));
    }

    void aCompositionOutlivesTheProgramsUpdates_data()
    {
        QTest::addColumn<int>("update");
        QTest::newRow("state shown again") << 0;
        QTest::newRow("controller hides the editors") << 1;
        QTest::newRow("controller moves the editor") << 2;
        QTest::newRow("focus timer tick") << 3;
    }

    void aCompositionOutlivesTheProgramsUpdates()
    {
        QFETCH(int, update);
        Type(w->JssEdt, "3+");
        const QImage plain = w->JssEdt->grab().toImage();
        Compose(w->JssEdt, "chang");
        const QImage composing = w->JssEdt->grab().toImage();
        QVERIFY2(composing != plain, "the composition shows in the editor");
        const QRect where = w->JssEdt->geometry();

        switch (update) {
        case 0: C().CommandEnded(); break;
        case 1: w->HideEditors(); break;
        case 2:
            C().Cells().PlaceEditor(sheet::EditorId::Jss, calccol::Expression, FirstItemRow + 1);
            C().CommandEnded();
            break;
        case 3:
            C().Window().FocusTimer.enabled = true;
            C().CommandEnded();
            QTRY_VERIFY(!w->Timer1->isActive());
            break;
        }
        QCoreApplication::processEvents();

        QVERIFY(w->JssEdt->isVisible());
        QVERIFY(w->JssEdt->hasFocus());
        QCOMPARE(w->JssEdt->geometry(), where);
        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3＋"));
        QCOMPARE(w->JssEdt->grab().toImage(), composing);

        if (update == 0) {
            // Finishing the composition puts its result where it began.
            Commit(w->JssEdt, QString::fromUtf8("长"));
            QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3＋长"));
            QCOMPARE(FirstItem()->Jss, gbk("3＋长"));
            QCOMPARE(JssState().caret(), 5);
        } else {
            // Whatever the editor then shows, the composition never lands in an item it was not typed into.
            Commit(w->JssEdt, QString::fromUtf8("长"));
            C().CommandEnded();
            QCOMPARE(project->GetObject(0)->GetGgList()->GetObject(1)->Jss, std::string());
        }
    }

    void enterInTheNameCellOpensTheExpressionEditor_data()
    {
        QTest::addColumn<int>("row");       // the name cell's row
        QTest::addColumn<int>("itemIndex"); // the item that gets the name, then the typed expression
        QTest::newRow("a row below the items makes a new item") << FirstItemRow + 4 << 2;
        QTest::newRow("an existing item is renamed") << FirstItemRow + 2 << 1;
    }

    void enterInTheNameCellOpensTheExpressionEditor()
    {
        QFETCH(int, row);
        QFETCH(int, itemIndex);
        ClickCell(calccol::Name, row, w->GgEdt);
        w->GgEdt->selectAll();
        Type(w->GgEdt, QString::fromUtf8("砌砖"));
        QTest::keyClick(w->GgEdt, Qt::Key_Return);

        TGGList* items = project->GetObject(0)->GetGgList();
        QCOMPARE(items->Count(), std::max(itemIndex + 1, 2));
        TGGOb* item = items->GetObject(itemIndex);
        QCOMPARE(item->Mc, gbk("砌砖"));
        QCOMPARE(item->BeRow, row);
        QTRY_VERIFY(w->JssEdt->hasFocus());
        QVERIFY(!w->GgEdt->isVisible());
        QCOMPARE(JssState().tag, row);
        QCOMPARE(C().Grid().row(), row);

        Type(w->JssEdt, "3+4");
        QCOMPARE(item->Jss, gbk("3＋4"));
    }

    // A typed key reaches the item once: the text the sheet puts into the editor for it is not reported back as
    // the user's own edit of the line, while a paste is, once.
    void aTypedKeyIsNotEchoedBackAsAnEditOfTheLine()
    {
        QSignalSpy edited(w->JssEdt, &QLineEdit::textEdited);
        Type(w->JssEdt, "3+4");
        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3＋4"));
        QCOMPARE(edited.count(), 0);
        testing_support::PasteByKey(w->JssEdt, "*2");
        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3＋4×2"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(FirstItem()->JG, 11.0);
    }

    void ctrlAThenTypingReplacesANameOrLocationEveryTime_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("项目名称") << static_cast<int>(calccol::Name);
        QTest::newRow("部位") << static_cast<int>(calccol::Location);
    }

    // Items renamed one after another, each by a click on the cell, Ctrl+A, the new text and Enter: the Ctrl
    // pressed in the editor is the editor's, so the grid starts no block selection, and the next click opens
    // the next cell's editor for Ctrl+A to select its whole text again.
    void ctrlAThenTypingReplacesANameOrLocationEveryTime()
    {
        QFETCH(int, col);
        QWidget* edit = col == calccol::Name ? static_cast<QWidget*>(w->GgEdt) : w->BuWeiEdt;
        TGGList* items = project->GetObject(0)->GetGgList();
        const struct {
            int item;
            const char* text;
        } renames[] = {{0, "甲"}, {1, "乙"}, {0, "丙"}};
        for (const auto& rename : renames) {
            TGGOb* item = items->GetObject(rename.item);
            w->sgCalc->scrollToCell(col, item->BeRow); // the grid is narrower than its columns
            QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {},
                              w->sgCalc->cellRect(col, item->BeRow).center());
            QTRY_VERIFY2(edit->hasFocus(), rename.text);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            Type(edit, QString::fromUtf8(rename.text));
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(col == calccol::Name ? item->Mc : item->Part, gbk(rename.text));
            QVERIFY2(!C().State().BlockMode, rename.text);
        }
        // Ctrl+F in an editor still opens the grid's find dialog.
        QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {},
                          w->sgCalc->cellRect(col, items->GetObject(1)->BeRow).center());
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
        auto* find = w->findChild<QWidget*>("GridFindDialog");
        QVERIFY(find && find->isVisible());
        find->close();
    }

    // Home, then Left at the start of an expression's first line, takes the editor to the end of the line
    // above (the item's note line), and what is typed next goes there, not one character before its end.
    void homeThenLeftGoesToTheEndOfTheLineAbove()
    {
        Type(w->JssEdt, "1");
        ClickExpression(FirstItemRow + 2);
        Type(w->JssEdt, "2");
        QTest::keyClick(w->JssEdt, Qt::Key_Home);
        QTest::keyClick(w->JssEdt, Qt::Key_Left);

        QCOMPARE(JssState().tag, FirstItemRow + 1);
        QCOMPARE(w->JssEdt->cursorPosition(), static_cast<int>(w->JssEdt->text().size()));
        QTest::keyClick(w->JssEdt, Qt::Key_Left); // once there, Left steps within the line again
        QCOMPARE(JssState().tag, FirstItemRow + 1);
        QCOMPARE(w->JssEdt->cursorPosition(), static_cast<int>(w->JssEdt->text().size()) - 1);
    }

    // Right at a line's end goes to the start of the row below, the edit not stepping on from there; with
    // "说明分行处理" on, text an input method commits into a note lands there and keeps the line's length.
    void rightAtAnEndAndInputMethodTextInAMemoOnlyNote()
    {
        Type(w->JssEdt, "12");
        QTest::keyClick(w->JssEdt, Qt::Key_End);
        QTest::keyClick(w->JssEdt, Qt::Key_Right);
        QCOMPARE(JssState().tag, FirstItemRow + 1);
        QCOMPARE(w->JssEdt->cursorPosition(), 0);

        w->memoOnlycb->setChecked(true);
        const QRect note = w->sgCalc->cellRect(calccol::Expression, FirstItemRow - 1);
        QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {}, note.center());
        QTRY_VERIFY(w->JssEdt->hasFocus());
        const std::size_t length = FirstItem()->Memo.size();
        Commit(w->JssEdt, QString::fromUtf8("说明"));
        QCOMPARE(FirstItem()->Memo.substr(0, 4), cp936::gbk("说明"));
        QCOMPARE(FirstItem()->Memo.size(), length);
        w->memoOnlycb->setChecked(false);
    }

    // A click in the middle of an empty note line (blanks that pair it with the expression) starts the note
    // at the line's start; a click on a note that has text puts the caret under the mouse.
    void aClickOnAnEmptyNoteLineStartsTheNote()
    {
        Type(w->JssEdt, "1");
        QVERIFY(FirstItem()->Memo.size() > 20); // padded with blanks
        const QRect note = w->sgCalc->cellRect(calccol::Expression, FirstItemRow - 1);
        QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {}, note.center());
        QTRY_VERIFY(w->JssEdt->hasFocus());
        QCOMPARE(JssState().tag, FirstItemRow - 1);
        Type(w->JssEdt, "n");
        QCOMPARE(FirstItem()->Memo.substr(0, 1), "n");
    }

    void theBillPaneShowsTheCatalogueAndItsItems()
    {
        QCOMPARE(w->TvQd->GetCount(), 19);
        QCOMPARE(QString::fromStdString(cp936::toUtf8Lossy(w->TvQd->NodeText(w->TvQd->GetNodeFromIndex(0)))),
                 QString::fromUtf8("建筑工程"));
        QCOMPARE(w->TvQd->topLevelItemCount(), 2);
        const view::GridModel& bills = w->sgQdk->grid();
        QVERIFY(bills.rowCount() > 1);
        QCOMPARE(QString::fromStdString(bills.cell(1, 1)).left(2), QString("01"));

        // Choosing a node lists its items.
        TMyTreeNode* last = w->TvQd->GetNodeFromIndex(w->TvQd->GetCount() - 1);
        w->TvQd->setCurrentItem(w->TvQd->ItemOf(last));
        QTRY_COMPARE(QString::fromStdString(bills.cell(1, 1)).left(6), QString("020204"));
    }

    void ctrlFOrTheFindButtonOpensTheFindDialogOnTheItemGrid_data()
    {
        QTest::addColumn<bool>("button");
        QTest::newRow("Ctrl+F") << false;
        QTest::newRow("全文查找") << true;
    }

    void ctrlFOrTheFindButtonOpensTheFindDialogOnTheItemGrid()
    {
        QFETCH(bool, button);
        ClickCell(calccol::Quantity, FirstItemRow, w->sgCalc);
        if (button) {
            auto* find = w->findChild<QToolButton*>("btnFullFind");
            QVERIFY(find);
            QCOMPARE(find->text(), QString::fromUtf8("全文查找"));
            QTest::mouseClick(find, Qt::LeftButton);
        } else {
            QTest::keyClick(w->sgCalc, Qt::Key_F, Qt::ControlModifier);
        }

        auto* find = w->findChild<platform::TGridFindDialog*>();
        QVERIFY(find);
        QTRY_VERIFY(find->isVisible());
        QCOMPARE(find->windowTitle(), QString::fromUtf8("查找文字"));
        QCOMPARE(find->grid(), &C().Grid());
        QCOMPARE(C().Grid().col(), calccol::Quantity); // the key did nothing else
        QCOMPARE(C().Grid().row(), FirstItemRow);

        // Another page closes it.
        w->pgcProject->setCurrentIndex(1);
        QVERIFY(!find->isVisible());
    }

    void theUnitListOpensOnASingleClickOrEnter_data()
    {
        QTest::addColumn<bool>("byEnter"); // Enter on the unit cell, else a click on it
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }

    void theUnitListOpensOnASingleClickOrEnter()
    {
        QFETCH(bool, byEnter);
        const QRect cell = w->sgCalc->cellRect(calccol::Unit, FirstItemRow);
        if (byEnter) {
            ClickCell(calccol::Quantity, FirstItemRow, w->sgCalc);
            QTest::keyClick(w->sgCalc, Qt::Key_Left); // the unit cell, by key
            QCOMPARE(C().Grid().col(), calccol::Unit);
            QTest::keyClick(w->sgCalc, Qt::Key_Return);
        } else {
            QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {}, cell.center());
        }

        QComboBox* combo = nullptr;
        for (QComboBox* c : w->sgCalc->viewport()->findChildren<QComboBox*>("gridCombo"))
            if (c->isVisible())
                combo = c;
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible()); // the list is down
        QCOMPARE(combo->itemText(3), QString::fromUtf8("立方米"));

        // Choosing from the list gives the item its unit.
        combo->view()->setCurrentIndex(combo->model()->index(3, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Return);
        QTRY_COMPARE(FirstItem()->DW, gbk("立方米"));
    }

    // Ctrl goes down on the grid, which takes it for block selection; with V the unit's list opens on the
    // paste and takes the focus, so that the keys go up there. Every key after that lands: the next click on
    // an expression, a name or a location opens its editor, and the first key typed is in it.
    void everyKeyLandsAfterAPasteOnTheUnitCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("expression") << int(calccol::Expression) << "78" << "78";
        QTest::newRow("name") << int(calccol::Name) << "xy" << "挖基槽土方xy";
        QTest::newRow("location") << int(calccol::Location) << "AB" << "AB";
    }

    void everyKeyLandsAfterAPasteOnTheUnitCell()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ClickCell(calccol::Quantity, FirstItemRow, w->sgCalc);
        QTest::keyClick(w->sgCalc, Qt::Key_Left); // the unit cell, with no editor on it
        QCOMPARE(C().Grid().col(), calccol::Unit);
        QApplication::clipboard()->setText("cm");
        QTest::keyPress(w->sgCalc, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(w->sgCalc, Qt::Key_V, Qt::ControlModifier);
        QWidget* list = QApplication::focusWidget();
        QVERIFY(list && w->sgCalc->viewport()->isAncestorOf(list)); // the unit's list took the paste
        QTest::keyRelease(list, Qt::Key_V, Qt::ControlModifier);
        QTest::keyRelease(list, Qt::Key_Control);

        w->sgCalc->scrollToCell(col, FirstItemRow); // the window is narrower than the grid
        const QRect cell = w->sgCalc->cellRect(col, FirstItemRow);
        QTest::mouseClick(w->sgCalc->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 2, cell.center().y()));
        QWidget* edit = col == calccol::Expression ? w->JssEdt : col == calccol::Name ? w->GgEdt : w->BuWeiEdt;
        QTRY_VERIFY(edit->hasFocus());
        Type(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(FirstItem()->DW, std::string("cm"));
        const std::string& field = col == calccol::Expression ? FirstItem()->Jss
                                   : col == calccol::Name     ? FirstItem()->Mc
                                                              : FirstItem()->Part;
        QCOMPARE(platform::fromGbk(field), stored);
    }

    void commandsThatDoNothingYetAreSwitchedOff()
    {
        QStringList off, on;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            (b->isEnabled() ? on : off) << b->text();
        for (QAction* a : w->popJss->actions())
            (a->isEnabled() ? on : off) << a->text();
        for (const char* text : {"重新汇总", "合并相同项", "导出", "确定"})
            QVERIFY2(off.contains(QString::fromUtf8(text)) && !on.contains(QString::fromUtf8(text)), text);
        for (const char* text : {"全文查找", "计算及注释", "引用...", "模糊查询", "套用{...}"})
            QVERIFY2(on.contains(QString::fromUtf8(text)), text);
    }

    void everyPartsTreeNodeHasItsPicture()
    {
        auto* reference = new TPartOb;
        reference->Mc = gbk("引用分部");
        reference->IsRefer = true;
        project->AddOb(reference);
        w->DispTv();

        QImage plain, referenced;
        for (int i = 0; i < w->MyTv->GetCount(); ++i) {
            TMyTreeNode* node = w->MyTv->GetNodeFromIndex(i);
            const QIcon icon = w->MyTv->ItemOf(node)->icon(0);
            const QImage picture = icon.pixmap(16, 16).toImage();
            QVERIFY2(!icon.isNull() && picture != QImage(), qPrintable(QString::number(i)));
            // Something is drawn: not every pixel is the same.
            QVERIFY(picture.pixel(8, 10) != picture.pixel(0, 0));
            (w->MyTv->NodeData(node) == reference ? referenced : plain) = picture;
        }
        QVERIFY(!referenced.isNull());
        QVERIFY2(referenced != plain, "the reference part looks different");
    }

    // The panes go with the window's members, before the models and the controller they show and call;
    // what ~QWidget deletes afterwards (menus, dialogs) touches neither. A pane built straight onto the
    // window would outlive them.
    void everyPaneLiesInTheSplitterThatGoesBeforeTheModels()
    {
        w->ShowFindDialog(w->sgCalc);
        auto* body = w->findChild<QSplitter*>("splPart", Qt::FindDirectChildrenOnly);
        QVERIFY(body);
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(child == body || child->isWindow(),
                     qPrintable(child->objectName() + " " + child->metaObject()->className()));
        for (QWidget* pane : std::initializer_list<QWidget*>{w->sgCalc, w->sgTatol, w->MyTv, w->JssEdt, w->TvQd,
                                                             w->sgQdk, w->asgDek, w->tvSection})
            QVERIFY2(body->isAncestorOf(pane), qPrintable(pane->objectName()));
    }

    void closingWithAFocusedEditor_data()
    {
        QTest::addColumn<bool>("viaClose"); // CloseSheet, else the window deleted directly
        QTest::addColumn<bool>("saveOnExit");
        QTest::newRow("close, saving") << true << true;
        QTest::newRow("close, not saving") << true << false;
        QTest::newRow("deleted") << false << true;
    }

    void closingWithAFocusedEditor()
    {
        QFETCH(bool, viaClose);
        QFETCH(bool, saveOnExit);
        Type(w->JssEdt, "3+4");
        Compose(w->JssEdt, "chang");
        QVERIFY(w->JssEdt->hasFocus());
        QPointer<TAppLiFrm> guard(w);
        SaveOnExit = saveOnExit;

        if (viaClose) {
            w->CloseSheet();
            QCOMPARE(AppLiFrm, nullptr);
            QCOMPARE(CalcParser, nullptr);
            QCOMPARE(CurGcOb, nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        } else {
            delete w;
        }
        w = nullptr;

        QVERIFY(guard.isNull());
        QCOMPARE(AppLiFrm, nullptr);
        QCOMPARE(CalcParser, nullptr);
        QCOMPARE(QFileInfo::exists(ProjectFile()), viaClose && saveOnExit);
        QVERIFY2(prompts.messages.empty(), prompts.messages.empty() ? "" : prompts.messages.front().text.c_str());
        QCOMPARE(FirstItem()->Jss, gbk("3＋4"));
    }
};

QTEST_MAIN(AppLiFrmTest)
#include "app_li_frm_qtest.moc"
