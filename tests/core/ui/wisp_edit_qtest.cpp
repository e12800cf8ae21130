/*
 * Checks TWispEdit, a QLineEdit with key hooks, placed in a window between a line edit before it
 * and one after it so focus moves can be seen. init builds a fresh window, focuses the edit and
 * hooks OnKeyDown and OnKeyPress to log each key. cleanup deletes the window, so every test starts
 * with the edit focused and an empty log. The tests cover which of Enter, Escape, Tab and the
 * arrow keys the edit keeps or passes on, and the order of the two hooks. They also check where
 * EditRect and the text margins put the text line for each layout.
 */
#include "core/ui/wisp_edit.h"

#include <QSignalSpy>
#include <QtTest>

// The pointers are rebuilt by init before each test; window owns the three edits and cleanup frees
// them with it.
class WispEditTest : public QObject {
    Q_OBJECT

    QWidget* window = nullptr;
    // Created in this order, so in the default tab order `before` comes just before the edit and
    // `after` just after it.
    QLineEdit* before = nullptr;
    TWispEdit* edit = nullptr;
    QLineEdit* after = nullptr;
    // One entry per hook call: "down <key code>" or "press <character code>".
    QStringList log;

private slots:
    void init()
    {
        window = new QWidget;
        before = new QLineEdit(window);
        edit = new TWispEdit(window);
        after = new QLineEdit(window);
        before->setGeometry(0, 0, 80, 22);
        edit->SetBounds(0, 30, 80, 22);
        after->setGeometry(0, 60, 80, 22);
        window->show();
        // The focus checks below need the window active first.
        QVERIFY(QTest::qWaitForWindowActive(window));
        edit->setFocus();
        // QTRY_VERIFY runs the event loop until focus arrives or it times out.
        QTRY_VERIFY(edit->hasFocus());
        log.clear();
        // Both hooks take their argument by reference, so a handler can change or clear the key or
        // character.
        edit->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { log << QString("down %1").arg(key); };
        edit->OnKeyPress = [this](QChar& key) { log << QString("press %1").arg(key.unicode()); };
    }

    void cleanup()
    {
        // Deleting the window also deletes the edits it parents.
        delete window;
        window = nullptr;
    }

    void enterIsConsumedAndTheFocusStays()
    {
        // By default Return is swallowed: the text stays, focus stays and returnPressed is never
        // emitted.
        edit->setText("12");
        QSignalSpy returns(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QString("12"));
        QVERIFY(edit->hasFocus());
        QCOMPARE(returns.count(), 0);
        // The key-down handler sees the key; the key-press handler sees it already swallowed.
        QCOMPARE(log, (QStringList{QString("down %1").arg(Qt::Key_Return), "press 0"}));
    }

    void enterMovesOnWhenAsked()
    {
        // With this flag Enter moves focus to the next control in tab order, `after`.
        edit->SetEnterToNextDlgCtl(true);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(after->hasFocus());
    }

    void escapeGoesBackAndEnterReachesTheEditWhenOnlyEscIsConsumed()
    {
        // With ksEscape as the only consumed key, Return reaches QLineEdit and emits returnPressed
        // once, while Escape moves focus back to `before`.
        edit->SetKeys(wisp::ksEscape);
        QSignalSpy returns(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QVERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Escape);
        QTRY_VERIFY(before->hasFocus());
    }

    void escapeIsLeftAloneWithoutKsEscape()
    {
        // Without ksEscape, Escape reaches the key-press hook as character 27 and focus stays in
        // the edit.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(edit->hasFocus());
        QCOMPARE(log, (QStringList{QString("down %1").arg(Qt::Key_Escape), "press 27"}));
    }

    void characterStepsInOrder()
    {
        // Setting the character to a null QChar keeps 'x' out of the text. The log still shows
        // key-down before key-press for every key, x included.
        edit->OnKeyPress = [this](QChar& key) {
            log << QString("press %1").arg(key);
            if (key == QChar('x'))
                key = QChar();
        };
        QTest::keyClicks(edit, "axb");
        QCOMPARE(edit->text(), QString("ab"));
        QCOMPARE(log, (QStringList{QString("down %1").arg(Qt::Key_A), "press a", QString("down %1").arg(Qt::Key_X),
                                   "press x", QString("down %1").arg(Qt::Key_B), "press b"}));
        // A key stopped at key-down still types its character; a stopped cursor key does nothing.
        edit->OnKeyDown = [](int& key, Qt::KeyboardModifiers) { key = 0; };
        // C and D still type, but Left is stopped. D therefore follows C: "abcd" rather than
        // "abdc".
        QTest::keyClick(edit, Qt::Key_C);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_D);
        QCOMPARE(edit->text(), QString("abcd"));
    }

    void upAndDownStayWithTheEdit()
    {
        // What the edit passes on reaches its parent; the keys it keeps do not.
        struct Keys : QObject {
            QList<int> seen;
            // Logs every key press that reaches the window and lets it go on.
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyPress)
                    seen << static_cast<QKeyEvent*>(e)->key();
                return false;
            }
        } parentKeys;
        window->installEventFilter(&parentKeys);
        edit->setText("12");
        // The edit keeps Up and Down, so only PageDown reaches the window. The log shows the
        // key-down hook still saw Up and Down.
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageDown})
            QTest::keyClick(edit, static_cast<Qt::Key>(key));
        QCOMPARE(parentKeys.seen, (QList<int>{Qt::Key_PageDown}));
        QVERIFY(edit->hasFocus());
        QCOMPARE(log.mid(0, 2), (QStringList{QString("down %1").arg(Qt::Key_Up), QString("down %1").arg(Qt::Key_Down)}));
        window->removeEventFilter(&parentKeys);
    }

    void tabLeavesForTheNextControlWhateverTheParentDoesWithTab()
    {
        // A parent that keeps Tab for itself, as a grid moving its cursor does.
        struct TabKeeper : QWidget {
            using QWidget::QWidget;
            int tabs = 0;
            // Counts calls and reports Tab as handled. The test expects no calls, so Tab must
            // leave the edit without asking this parent.
            bool focusNextPrevChild(bool) override { return ++tabs, true; }
        };
        auto* keeper = new TabKeeper(window);
        keeper->setGeometry(0, 90, 80, 22);
        // Bounds set after reparenting are relative to the keeper.
        edit->setParent(keeper);
        edit->SetBounds(0, 0, 80, 22);
        auto* last = new QLineEdit(window);
        last->setGeometry(0, 120, 80, 22);
        keeper->show();
        edit->show();
        last->show();
        // Gives the order after, edit, last: Tab from the edit should reach `last` and Backtab
        // should reach `after`.
        QWidget::setTabOrder(after, edit);
        QWidget::setTabOrder(edit, last);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(last->hasFocus());
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Backtab);
        QTRY_VERIFY(after->hasFocus());
        QCOMPARE(keeper->tabs, 0);
    }

    void theTextLineSitsWhereTheLayoutSays()
    {
        // Example with no frame and tlCenter: the line top is half the spare height, (22 - line) /
        // 2, and that value becomes the top text margin. EditRect adds the ADJustTop value of 1,
        // so a 16-pixel line gives a margin of 3 and a top of 4. The left margin is 1 while
        // EditRect.Left is the ADJustLeft value of 3.
        edit->setFrame(false);
        edit->SetLayout(wisp::TTextLayout::tlCenter);
        edit->SetADJustTop(1);
        edit->SetADJustLeft(3);
        edit->SetBounds(0, 30, 80, 22);
        const int line = QFontMetrics(edit->font()).height();
        QCOMPARE(edit->EditRect().Top, (22 - line) / 2 + 1);
        QCOMPARE(edit->EditRect().Left, 3);
        QCOMPARE(edit->textMargins().top(), (22 - line) / 2);
        QCOMPARE(edit->textMargins().left(), 1);

        edit->SetLayout(wisp::TTextLayout::tlBottom);
        // tlBottom puts the line at the bottom: 22 - line, plus ADJustTop.
        QCOMPARE(edit->EditRect().Top, 22 - line + 1);
        edit->setFrame(true);
        edit->SetCtl3D(false);
        // A frame with Ctl3D off takes 6 more pixels, and the change shows at once without another
        // SetBounds.
        QCOMPARE(edit->EditRect().Top, 22 - line - 6 + 1);
        QFont big = edit->font();
        big.setPixelSize(30);
        edit->setFont(big);
        // A new font is placed with its own line height.
        QCOMPARE(edit->EditRect().Top, 22 - QFontMetrics(big).height() - 6 + 1);
    }

    void withoutAParentNothingIsPlacedUntilTheNextSetBounds()
    {
        // A parentless edit records the layout and bounds but places nothing, so EditRect stays
        // empty.
        TWispEdit loose;
        loose.SetLayout(wisp::TTextLayout::tlBottom);
        loose.SetADJustTop(4);
        loose.SetBounds(0, 0, 80, 40);
        QCOMPARE(loose.EditRect(), wisp::TRectI{});
        loose.setParent(window);
        loose.SetADJustLeft(2);
        // Once it has a parent, SetADJustLeft takes effect at once, but the top waits for the next
        // SetBounds: 40 - line + 4.
        QCOMPARE(loose.EditRect().Left, 2);
        loose.setFrame(false);
        loose.SetBounds(0, 0, 80, 40);
        QCOMPARE(loose.EditRect().Top, 40 - QFontMetrics(loose.font()).height() + 4);
        loose.setParent(nullptr);
    }

    void alignmentReachesTheEdit()
    {
        // Each alignment value given maps to the matching horizontal Qt flag, combined with
        // AlignTop.
        edit->SetAlignment(wisp::taRightJustify);
        QCOMPARE(edit->alignment(), Qt::AlignRight | Qt::AlignTop);
        edit->SetAlignment(wisp::taCenter);
        QCOMPARE(edit->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }
};

QTEST_MAIN(WispEditTest)
#include "wisp_edit_qtest.moc"
