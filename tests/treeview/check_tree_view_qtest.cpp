/*
 * Tests the check tree view on a tree shown in a real window: a root named project holds p1 and
 * p2, and p1 holds one item. A click on a node's state picture toggles its tick, spreads it down
 * to the children and up to the parents, and leaves the selection alone. A click on the caption
 * selects the node without toggling it. Space toggles the selected node, and hot tracking changes
 * the picture under the mouse. init builds the tree and installs the OnChange counter last, so
 * building it counts no change.
 */
#include "treeview/check_tree_view.h"

#include <QtTest>

class CheckTreeViewTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    TCheckTreeView* tree = nullptr;
    TMyTreeNode* root = nullptr;
    TMyTreeNode* p1 = nullptr;
    TMyTreeNode* p2 = nullptr;
    int changes = 0;

    // Centre of the node's state picture, the spot that toggles its tick.
    QPoint PictureOf(TMyTreeNode* n) { return tree->StatePictureRect(n).center(); }
    QPoint CaptionOf(TMyTreeNode* n)
    {
        const QRect row = tree->visualItemRect(tree->ItemOf(n));
        // 12 pixels right of the picture and level with the row's centre: on the caption text,
        // clear of the box.
        return QPoint(tree->StatePictureRect(n).right() + 12, row.center().y());
    }

private slots:
    void init()
    {
        window = new QWidget;
        window->resize(300, 200);
        tree = new TCheckTreeView(window);
        tree->setGeometry(0, 0, 300, 200);
        root = tree->Items().AddChild(nullptr, "project");
        p1 = tree->Items().AddChild(root, "p1");
        p2 = tree->Items().AddChild(root, "p2");
        tree->Items().AddChild(p1, "item");
        tree->Expand(root, true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Reset here and the handler installed after building, so each test counts only its own
        // changes.
        changes = 0;
        tree->OnChange = [this](TMyTreeNode*) { ++changes; };
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    void startsReadOnlyWithEmptyBoxes()
    {
        QVERIFY(tree->ReadOnly());
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(p1->StateIndex(), -1);
        QVERIFY(!tree->StatePicture(p1).isNull());
        QVERIFY(!tree->StatePictureRect(p1).isEmpty());
        QVERIFY(!tree->grab().isNull());
    }

    void aClickOnThePictureTogglesWithoutSelecting()
    {
        tree->SetSelected(p2);
        changes = 0;
        // The picture click leaves p2 selected and fires no change, although p1's tick spreads to
        // its item and the root.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, PictureOf(p1));
        QCOMPARE(tree->GetSelected(), p2);
        QCOMPARE(changes, 0);
        QCOMPARE(p1->StateIndex(), 2);
        QCOMPARE(p1->GetFirstChild()->StateIndex(), 2);
        QCOMPARE(root->StateIndex(), 3);
        // A second click unticks p1; with no child ticked, the root goes back to the same index as
        // p1.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, PictureOf(p1));
        QCOMPARE(p1->StateIndex(), 1);
        QCOMPARE(root->StateIndex(), 1);
    }

    void aClickOnTheCaptionSelectsWithoutToggling()
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CaptionOf(p1));
        QCOMPARE(tree->GetSelected(), p1);
        QCOMPARE(changes, 1);
        QCOMPARE(p1->StateIndex(), -1);
    }

    void aClickOnAGrayedPictureFollowsGrayedIsChecked()
    {
        // With GrayedIsChecked a grayed root counts as ticked, so the click unticks it and p2 with
        // it; without it, the same click ticks the whole tree.
        tree->GrayedIsChecked = true;
        tree->SetChecked(p2, true);
        QCOMPARE(tree->GetCheckState(root), csGrayed);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, PictureOf(root));
        QCOMPARE(tree->GetCheckState(root), csUnchecked);
        QCOMPARE(tree->GetCheckState(p2), csUnchecked);

        tree->GrayedIsChecked = false;
        tree->SetChecked(p2, true);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, PictureOf(root));
        QCOMPARE(tree->GetCheckState(root), csChecked);
        QCOMPARE(tree->GetCheckState(p1), csChecked);
    }

    void spaceTogglesTheSelectedNode()
    {
        // p2 ticked makes the root grayed; the first space ticks every node down to p1's item, and
        // the second unticks them, the selection staying on root.
        tree->SetChecked(p2, true);
        tree->SetSelected(root);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(tree->GetCheckState(root), csChecked);
        QCOMPARE(tree->GetCheckState(p1->GetFirstChild()), csChecked);
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(tree->GetCheckState(root), csUnchecked);
        QCOMPARE(tree->GetSelected(), root);
    }

    void hotTrackRaisesThePictureUnderTheMouse()
    {
        tree->SetHotTrack(true);
        // Both calls are needed before the mouse moves. The hot node's index changes while the
        // mouse is over it, and p2 gets its old index back once the mouse moves on.
        tree->SetFlatness(cfHotTrack);
        QTest::mouseMove(tree->viewport(), CaptionOf(p2));
        QTRY_COMPARE(tree->HotNode(), p2);
        QCOMPARE(p2->StateIndex(), 6);
        QTest::mouseMove(tree->viewport(), CaptionOf(p1));
        QTRY_COMPARE(tree->HotNode(), p1);
        QCOMPARE(p2->StateIndex(), 1);
        QCOMPARE(p1->StateIndex(), 6);
    }
};

QTEST_MAIN(CheckTreeViewTest)
#include "check_tree_view_qtest.moc"
