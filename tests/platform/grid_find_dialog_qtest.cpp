/*
 * TGridFindDialog searches the GridModel given by setGrid with the options given by setOptions.
 * Each findNext returns the next match as CellPos{col,row} and makes it the grid's current cell;
 * at the end of a search it shows a prompt and returns nullopt. The tests check the dialog's
 * texts, forward and backward order, restarting after the end, and options read back from the
 * controls.
 */
#include "platform/grid_find_dialog.h"

#include "core/text/cp936.h"
#include "support/fake_prompts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using cp936::gbk;
using view::CellPos;

class GridFindDialogTest : public QObject {
    Q_OBJECT

    view::GridModel grid{4, 6};

    // Collects button texts in findChildren order, so the expected lists follow the order in which
    // the buttons appear in each group.
    static QStringList textsOf(QGroupBox* box)
    {
        QStringList out;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            out << b->text();
        return out;
    }

private slots:
    void init()
    {
        // Rebuilt before each test so that cell moves made by one test do not carry over; setCell
        // takes the column first, then the row.
        grid = view::GridModel(4, 6);
        grid.setCell(1, 0, gbk("墙")); // header
        grid.setCell(2, 1, gbk("砖墙"));
        grid.setCell(1, 3, gbk("墙面"));
        grid.setCell(3, 3, gbk("内墙"));
    }

    void showsItsTextsWithDirectionsNamedAsTheyGo()
    {
        testing_support::FakePrompts prompts;
        platform::TGridFindDialog dialog(prompts);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("查找文字"));
        QVERIFY(dialog.findChild<QLabel*>()->text() == QStringLiteral("查找文字："));
        QMap<QString, QStringList> groups;
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            groups[box->title()] = textsOf(box);
        QCOMPARE(groups.value(QStringLiteral("查找方向")),
                 (QStringList{"从上到下", "往左到右", "从下到上", "往右到左"}));
        QCOMPARE(groups.value(QStringLiteral("范围")), (QStringList{"整个表格", "当前行", "当前列", "Selected cells"}));
        QCOMPARE(groups.value(QStringLiteral("选项")),
                 (QStringList{"检查大小写", "匹配整个文字", "匹配第一个单词", "忽略超文本", "查找标题", "通配符(*,?)"}));
        QCOMPARE(dialog.findButton()->text(), QStringLiteral("确定"));
    }

    void findsForwardThenSaysItIsFinished()
    {
        testing_support::FakePrompts prompts;
        platform::TGridFindDialog dialog(prompts);
        dialog.setGrid(&grid);
        view::FindOptions o;
        o.text = gbk("墙");
        dialog.setOptions(o);
        // Forward by rows with default options: the header cell in row 0 is skipped, and (2,1)
        // comes first; the current cell's row() is 1 and col() is 2.
        QCOMPARE(dialog.findNext(), std::optional(CellPos{2, 1}));
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), 2);
        // The dialog's button does the same as findNext, moving on to column 1 of row 3.
        QTest::mouseClick(dialog.findButton(), Qt::LeftButton);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(dialog.findNext(), std::optional(CellPos{3, 3}));
        QVERIFY(prompts.messages.empty());
        // Past the last match the dialog reports that the search is finished, through a prompt
        // captioned like the dialog.
        QCOMPARE(dialog.findNext(), std::nullopt);
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        QCOMPARE(prompts.messages[0].text, gbk("查找完毕"));
        QCOMPARE(prompts.messages[0].caption, gbk("查找文字"));
        // After the finished report the next search starts again from the first match.
        QCOMPARE(dialog.findNext(), std::optional(CellPos{2, 1})); // starts over
    }

    void findsBackwardAndReportsNothingFound()
    {
        testing_support::FakePrompts prompts;
        platform::TGridFindDialog dialog(prompts);
        dialog.setGrid(&grid);
        view::FindOptions o;
        o.text = gbk("墙");
        o.direction = view::FindDirection::BackwardRows;
        dialog.setOptions(o);
        // Backward order is the forward order reversed: (3,3), then (1,3), then (2,1).
        QCOMPARE(dialog.findNext(), std::optional(CellPos{3, 3}));
        QCOMPARE(dialog.findNext(), std::optional(CellPos{1, 3}));
        QCOMPARE(dialog.findNext(), std::optional(CellPos{2, 1}));
        o.text = gbk("屋面");
        dialog.setOptions(o);
        // A text that matches nowhere gives the nothing-found message instead of the finished one.
        QCOMPARE(dialog.findNext(), std::nullopt);
        QCOMPARE(prompts.messages.back().text, gbk("没有找到"));
        // Options are read back from the controls.
        o.fixedCells = true;
        o.scope = view::FindScope::CurrentCol;
        o.wildcards = true;
        dialog.setOptions(o);
        const view::FindOptions back = dialog.options();
        QVERIFY(back.fixedCells && back.wildcards && back.scope == view::FindScope::CurrentCol &&
                back.direction == view::FindDirection::BackwardRows && back.text == gbk("屋面"));
    }
};

QTEST_MAIN(GridFindDialogTest)
#include "grid_find_dialog_qtest.moc"
