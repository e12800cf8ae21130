/*
 * Tests the tree view that mirrors its nodes as Qt items, with captions converted from the code
 * page. Renaming, adding, deleting, sorting, moving and recreating the window all show in the
 * items, and expansion and the current item are kept. The OnChange handler fires for user and
 * program selection, stays silent during moves, and reports null as nil. Caption edits go through
 * OnEdited, the change delay and the top item are covered too, and so is a right click, which
 * leaves the selection as it was. init builds a project node with three parts, each part carrying
 * distinct Data and its index.
 */
#include "core/text/cp936.h"
#include "treeview/my_tree_view.h"
#include "treeview/tree_text.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "support/typed_keys.h"

#include <string>
#include <vector>

namespace {

// Distinct addresses, one per i, inside a 16-byte static pool; the tests only compare them as Data
// and never read through them, and i must stay below 16.
TZqOb* FakeOb(int i)
{
    static char pool[16];
    return reinterpret_cast<TZqOb*>(&pool[i]);
}

// The texts of the widget's items in depth-first order, as the user sees them.
QStringList ShownTexts(QTreeWidget& tree)
{
    QStringList out;
    // Recursive through std::function so the lambda can call itself; each child's text is added
    // before its own children, giving depth-first order.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            out << item->child(i)->text(0);
            walk(item->child(i));
        }
    };
    walk(tree.invisibleRootItem());
    return out;
}

// A text and a number; appended in place, which spares GCC 12 a false overlap warning on operator+.
std::string Numbered(std::string text, int i)
{
    text.append(std::to_string(i));
    return text;
}

} // namespace

class MyTreeViewTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    TMyTreeView* tree = nullptr;
    TMyTreeNode* project = nullptr;
    std::vector<TMyTreeNode*> parts;
    QStringList changes;

    QPoint CentreOf(TMyTreeNode* node) { return tree->visualItemRect(tree->ItemOf(node)).center(); }

private slots:
    void init()
    {
        window = new QWidget;
        window->resize(300, 300);
        tree = new TMyTreeView(window);
        tree->setGeometry(0, 0, 300, 300);
        project = tree->AddObject(nullptr, cp936::gbk("工程"), FakeOb(0));
        parts.clear();
        for (int i = 0; i < 3; ++i) {
            parts.push_back(tree->AddChildObject(project, Numbered(cp936::gbk("分部"), i), FakeOb(i + 1)));
            // ObjectIndex is set so a later move can be checked to carry it along with the node.
            parts.back()->ObjectIndex = i;
        }
        tree->Expand(project, true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        changes.clear();
        // Installed after building and expanding, so only each test's own selections are recorded;
        // a null node is logged as nil.
        tree->OnChange = [this](TMyTreeNode* n) {
            changes << (n ? NodeTextToQt(n->Text()) : QStringLiteral("nil"));
        };
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void mirrorsTheNodesWithTheirCodePageText()
    {
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部0", "分部1", "分部2"}));
        parts[2]->SetText(cp936::gbk("基础"));
        tree->Items().AddChild(parts[0], "x");
        // The new child x appears under 分部0 in depth-first order, and the renamed part shows its
        // new text at once.
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部0", "x", "分部1", "基础"}));
        parts[1]->Delete();
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部0", "x", "基础"}));
    }

    void sortedSiblingsAndARecreatedWindowShowInTheItems()
    {
        tree->Items().AddChild(parts[0], "z");
        tree->Items().AddChild(parts[0], "y");
        tree->Expand(parts[0], false);
        tree->SetSelected(parts[1]);
        tree->SetSortType(stText);
        parts[0]->SetText(cp936::gbk("分部9")); // now after 分部1 and 分部2
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部1", "分部2", "分部9", "y", "z"}));
        // The moved node keeps its expansion, and the current item stays on parts[1] after the
        // re-sort.
        QVERIFY(tree->ItemOf(parts[0])->isExpanded());
        QCOMPARE(tree->currentItem(), tree->ItemOf(parts[1]));

        tree->RecreateWindow();
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部1", "分部2", "分部9", "y", "z"}));
        // After the rebuild the order is root, 分部1, 分部2, 分部9, so node 3 is 分部9, which is still
        // expanded.
        TMyTreeNode* nine = tree->GetNodeFromIndex(3);
        QVERIFY(tree->ItemOf(nine)->isExpanded());
        QCOMPARE(tree->currentItem(), tree->ItemOf(tree->GetSelected()));
        QCOMPARE(tree->GetSelected()->Text(), cp936::gbk("分部1"));
    }

    void userAndProgramSelectionBothFireChange()
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(parts[1]));
        QCOMPARE(tree->GetSelected(), parts[1]);
        tree->SetSelected(parts[2]);
        QCOMPARE(tree->currentItem(), tree->ItemOf(parts[2]));
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(tree->GetSelected(), parts[1]);
        tree->SetSelected(parts[1]);
        // Click gives 分部1, SetSelected gives 分部2, and Key_Up gives 分部1. Selecting parts[1] again,
        // already selected, adds nothing, so there are three entries.
        QCOMPARE(changes, (QStringList{"分部1", "分部2", "分部1"}));
    }

    void swappingPartsFiresNoChangeAndKeepsTheSelection()
    {
        tree->SetSelected(parts[0]);
        changes.clear();
        // naInsert puts the node before its target. Moving 分部0 before 分部1 keeps the order, and
        // moving 分部1 before 分部0 swaps them: 1, 0, 2.
        parts[0]->MoveTo(parts[1], naInsert);
        parts[1]->MoveTo(parts[0], naInsert);
        QCOMPARE(changes, QStringList{});
        QCOMPARE(ShownTexts(*tree), (QStringList{"工程", "分部1", "分部0", "分部2"}));
        QCOMPARE(tree->currentItem(), tree->ItemOf(parts[0]));
        QVERIFY(tree->ItemOf(project)->isExpanded());
        // Data and ObjectIndex travel with the node they were given to.
        QCOMPARE(parts[0]->Data, FakeOb(1));
        QCOMPARE(parts[0]->ObjectIndex, 0);
        // The handler is back: the next move of the selection is reported.
        tree->SetSelected(parts[2]);
        QCOMPARE(changes, QStringList{"分部2"});
    }

    void deletingTheSelectedNodeReportsTheNextOne()
    {
        tree->SetSelected(parts[1]);
        changes.clear();
        parts[1]->Delete();
        // Deleting the selected node moves the selection to the next sibling and reports it.
        QCOMPARE(changes, QStringList{"分部2"});
        QCOMPARE(tree->currentItem(), tree->ItemOf(parts[2]));
    }

    void aRightClickKeepsTheSelectionAndShowsTheMenu()
    {
        QMenu menu;
        menu.addAction("x");
        tree->SetPopupMenu(&menu);
        tree->SetSelected(parts[0]);
        changes.clear();
        // A right click on another node neither selects it nor fires a change, but takes the
        // focus.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, CentreOf(parts[2]));
        QCOMPARE(tree->GetSelected(), parts[0]);
        QCOMPARE(changes, QStringList{});
        QVERIFY(tree->hasFocus());

        // From the keyboard the menu opens at the centre of the selected node's caption.
        QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), tree->viewport()->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(tree->viewport(), &keyboard);
        QTRY_VERIFY(menu.isVisible());
        const QPoint expected = tree->viewport()->mapToGlobal(CentreOf(parts[0]));
        QVERIFY((menu.pos() - expected).manhattanLength() <= 2 || menu.geometry().contains(expected));
        menu.hide();
    }

    void editedCaptionGoesThroughTheHandler()
    {
        tree->SetReadOnly(false);
        std::vector<std::string> seen;
        // The handler gets the code page text and may change it; the appended ! shows that its
        // change is what gets stored.
        tree->OnEdited = [&](TMyTreeNode*, std::string& s) {
            seen.push_back(s);
            s += "!";
        };
        QTreeWidgetItem* item = tree->ItemOf(parts[1]);
        tree->SetSelected(parts[1]);
        tree->editItem(item);
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText("基础");
        // Cursor to the end without selecting, so the paste is appended to 基础.
        editor->end(false);
        testing_support::PasteByKey(editor, "\r\n工程\r\n"); // a caption is one line, whatever is pasted
        QTest::keyClick(editor, Qt::Key_Return);
        // The pasted breaks become one blank before 工程 and nothing after it: 基础 工程.
        QTRY_COMPARE(seen, std::vector<std::string>{cp936::gbk("基础 工程")});
        QCOMPARE(parts[1]->Text(), cp936::gbk("基础 工程!"));
        QCOMPARE(item->text(0), QString("基础 工程!"));

        // A cancelled edit reports nothing.
        tree->editItem(item);
        // QPointer, because the editor may be deleted once Escape closes it.
        QPointer<QLineEdit> second = tree->viewport()->findChild<QLineEdit*>();
        QVERIFY(second);
        second->setText("y");
        QTest::keyClick(second, Qt::Key_Escape);
        QTRY_VERIFY(!second || !second->isVisible());
        QCOMPARE(seen.size(), std::size_t{1});
        QCOMPARE(parts[1]->Text(), cp936::gbk("基础 工程!"));

        // Read-only forbids editing at once.
        tree->SetReadOnly(true);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void aClickOnTheSelectedNodeEditsItOnlyWhileTheTreeKeepsTheFocus()
    {
        tree->SetReadOnly(false);
        auto* other = new QLineEdit(window);
        other->setGeometry(0, 280, 100, 20);
        other->show();
        tree->SetSelected(parts[1]);
        tree->setFocus();
        const auto editing = [&] {
            auto* editor = tree->viewport()->findChild<QLineEdit*>();
            return editor && editor->isVisible();
        };
        // The second click comes twice the double-click interval after the first, so it is a fresh
        // click on the already selected node rather than a double click.
        const auto clickAgain = [&] {
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(parts[1]));
            QTest::qWait(QApplication::doubleClickInterval() / 4);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CentreOf(parts[1]), QApplication::doubleClickInterval() * 2);
        };
        // The user goes on to another control before the caption edit would begin: none begins.
        clickAgain();
        other->setFocus();
        // Waits past the point where the caption edit would have begun.
        QTest::qWait(QApplication::doubleClickInterval() * 2);
        QVERIFY(!editing());
        QVERIFY(other->hasFocus());

        // Staying on the tree, the click edits the caption.
        tree->setFocus();
        clickAgain();
        QTRY_VERIFY(editing());
    }

    void aChangeDelayReportsOnlyTheLastNode()
    {
        // Within 30 ms the two selections merge; only the last one is reported, and no second
        // report comes in the following 60 ms.
        tree->SetChangeDelay(30);
        tree->SetSelected(parts[0]);
        tree->SetSelected(parts[2]);
        QCOMPARE(changes, QStringList{});
        QTRY_COMPARE(changes, QStringList{"分部2"});
        QTest::qWait(60);
        QCOMPARE(changes, QStringList{"分部2"});
    }

    void theTopItemFollowsTheScrolling()
    {
        // Sixty more children make the list taller than the 300-pixel view, so it can scroll.
        for (int i = 0; i < 60; ++i)
            tree->Items().AddChild(project, Numbered("n", i));
        QCOMPARE(tree->GetTopItem(), project);
        tree->scrollToBottom();
        QTRY_VERIFY(tree->GetTopItem() != project);
        QVERIFY(tree->GetTopItem() != nullptr);
    }

    void clearingReportsAnEmptySelection()
    {
        tree->SetSelected(parts[2]);
        changes.clear();
        tree->Clear();
        // Clear reports the empty selection once, as nil, and leaves no item or top node.
        QCOMPARE(changes, QStringList{"nil"});
        QCOMPARE(tree->topLevelItemCount(), 0);
        QCOMPARE(tree->GetTopItem(), nullptr);
    }
};

QTEST_MAIN(MyTreeViewTest)
#include "my_tree_view_qtest.moc"
