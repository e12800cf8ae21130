// The sheet's document on its own: what its observers are told, when, and in which order; then on the real
// sheet, that a command's grid shows nothing of it until its end and then equals the part laid out afresh.
#include "workspace/sheet/sheet_document.h"

#include "project_sheet.h"

#include "core/model/calc_columns.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using sheet::SheetChange;
using sheet::SheetDocument;

namespace sheet_test {
namespace {

struct Recorder : sheet::SheetObserver {
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void SheetChanged(const SheetChange& change) override
    {
        told.push_back(change);
        log.push_back(name);
        if (then)
            then(change);
    }
    std::string name;
    std::vector<std::string>& log;
    std::vector<SheetChange> told;
    std::function<void(const SheetChange&)> then;
};

struct DocumentTest : ::testing::Test {
    DocumentTest()
    {
        document.SetCommandEnd([this](SheetChange&) {
            log.push_back("end");
            if (endAdds)
                document.ResultChanged(&c);
        });
        document.AddObserver(grid);
        document.AddObserver(window);
    }
    std::vector<std::string> log;
    SheetDocument document;
    Recorder grid{"grid", log};
    Recorder window{"window", log};
    bool endAdds = false;
    TGGOb a, b, c;
};

TEST_F(DocumentTest, TheOutermostEndTellsOnceWhatTheCommandGatheredAfterTheCommandsEnd)
{
    {
        const SheetDocument::Transaction command(document);
        document.ResultChanged(&a);
        {
            const SheetDocument::Transaction nested(document); // a grid event the command causes
            document.StateChanged(&b);
            document.ResultChanged(&a);
        }
        EXPECT_TRUE(log.empty()) << "nothing is told before the outermost end";
        document.RowsChanged(false);
        document.RowsChanged(true);
    }
    ASSERT_EQ(log, (std::vector<std::string>{"end", "grid", "window"}));
    const SheetChange& told = grid.told.front();
    EXPECT_EQ(told.results, (std::vector<TGGOb*>{&a}));
    EXPECT_EQ(told.colours, (std::vector<TGGOb*>{&b}));
    EXPECT_TRUE(told.rows && told.rowsProgress);
    EXPECT_TRUE(told.commandEnded && !told.windowUnchanged);

    // A change the command's end makes (the variables settled) goes with the same telling.
    log.clear();
    endAdds = true;
    { const SheetDocument::Transaction command(document); }
    EXPECT_EQ(log, (std::vector<std::string>{"end", "grid", "window"}));
    EXPECT_EQ(grid.told.back().results, (std::vector<TGGOb*>{&c}));
}

TEST_F(DocumentTest, AStepThatThrowsStillEndsTheCommandAndAKeyTheControlKeptChangesNoWindow)
{
    EXPECT_THROW(
        {
            const SheetDocument::Transaction command(document);
            document.ResultChanged(&a);
            throw std::runtime_error("a handler failed");
        },
        std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"end", "grid", "window"}));
    EXPECT_FALSE(document.InTransaction());
    {
        SheetDocument::Transaction key(document);
        key.ChangedNothing();
    }
    EXPECT_TRUE(window.told.back().windowUnchanged);
}

TEST_F(DocumentTest, OutsideACommandAChangeShowsAtOnceAndEndsNoCommand)
{
    document.ResultChanged(&a);
    EXPECT_EQ(log, (std::vector<std::string>{"grid", "window"})) << "no command end ran";
    EXPECT_FALSE(grid.told.back().commandEnded);
}

TEST_F(DocumentTest, SettleTellsTheLayoutAndReloadNowAndKeepsTheRestForTheEnd)
{
    {
        const SheetDocument::Transaction command(document);
        document.ResultChanged(&a);
        document.RowsChanged(true);
        document.EditedRewritten();
        document.Settle();
        ASSERT_EQ(grid.told.size(), 1u);
        EXPECT_TRUE(grid.told[0].rows && grid.told[0].editedRewritten && !grid.told[0].commandEnded);
        EXPECT_TRUE(grid.told[0].results.empty()) << "results wait for the end";
        document.Settle(); // nothing more asked
        EXPECT_EQ(grid.told.size(), 1u);
    }
    ASSERT_EQ(grid.told.size(), 2u);
    EXPECT_FALSE(grid.told[1].rows);
    EXPECT_EQ(grid.told[1].results, (std::vector<TGGOb*>{&a}));
}

// What a step reads from the rows before the end goes with Settle too: the re-wrapped rows of the item being
// edited, a cell of an item's first row, rows wanted below the items, the rows emptied; a found item waits.
TEST_F(DocumentTest, SettleAlsoTellsTheRowsAndCellsAStepReadsAndKeepsTheFoundItemForTheEnd)
{
    {
        const SheetDocument::Transaction command(document);
        document.ItemRewrapped({&a, 3, 1, {"1", "2"}, {"", ""}});
        document.ItemCellChanged(&b, calccol::Name, 4);
        document.RowsNeeded(9);
        document.RowsNeeded(7);
        document.RowsEmptied();
        document.ItemFound(&c);
        document.Settle();
        ASSERT_EQ(grid.told.size(), 1u);
        const SheetChange& ahead = grid.told[0];
        EXPECT_TRUE(ahead.ahead && !ahead.rows);
        ASSERT_EQ(ahead.rewraps.size(), 1u);
        EXPECT_EQ(ahead.rewraps[0].item, &a);
        EXPECT_EQ(ahead.rewraps[0].lineDelta, 1);
        ASSERT_EQ(ahead.itemCells.size(), 1u);
        EXPECT_EQ(ahead.itemCells[0].item, &b);
        EXPECT_EQ(ahead.rowsAtLeast, 9);
        EXPECT_TRUE(ahead.emptied);
        EXPECT_TRUE(ahead.found.empty()) << "the found item waits for the end";
    }
    ASSERT_EQ(grid.told.size(), 2u);
    EXPECT_TRUE(grid.told[1].rewraps.empty() && grid.told[1].itemCells.empty() && !grid.told[1].emptied);
    EXPECT_EQ(grid.told[1].found, (std::vector<TGGOb*>{&c}));
}

TEST_F(DocumentTest, ACommandAnObserverRunsGetsItsOwnEndAfterTheOneBeingTold)
{
    int inner = 0;
    grid.then = [&](const SheetChange& change) {
        if (!change.commandEnded || inner++ > 0)
            return;
        const SheetDocument::Transaction command(document); // a widget's signal as the state shows
        document.StateChanged(&b);
    };
    { const SheetDocument::Transaction command(document); }
    EXPECT_EQ(log, (std::vector<std::string>{"end", "grid", "window", "end", "grid", "window"}))
        << "derived again before it is told";
    EXPECT_EQ(grid.told.back().colours, (std::vector<TGGOb*>{&b}));
    EXPECT_TRUE(grid.told.back().commandEnded);

    // An observer that runs a command at every end is stopped, and that is reported.
    std::vector<std::string> reported;
    document.SetFailureReport([&](const std::string& what) { reported.push_back(what); });
    grid.then = [this](const SheetChange&) { const SheetDocument::Transaction again(document); };
    log.clear();
    { const SheetDocument::Transaction command(document); }
    EXPECT_LT(log.size(), 100u);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(DocumentTest, AFailureInAStepOrAnObserverIsReportedOnceEveryObserverWasTold)
{
    std::vector<std::string> reported;
    document.SetFailureReport([&](const std::string& what) {
        reported.push_back(what);
        log.push_back("report");
    });
    bool fail = true;
    grid.then = [&](const SheetChange&) {
        if (fail)
            throw std::runtime_error("grid failed");
    };
    document.Command([this] { document.ResultChanged(&a); });
    EXPECT_EQ(log, (std::vector<std::string>{"end", "grid", "window", "report"})) << "the window is still told";
    EXPECT_EQ(reported, (std::vector<std::string>{"grid failed"}));
    EXPECT_FALSE(document.InTransaction());

    // The next command starts afresh; a step that throws is its own failure, and the command still ends.
    fail = false;
    log.clear();
    document.Command([this] {
        document.StateChanged(&b);
        document.Command([] { throw std::runtime_error("step failed"); }); // a step of the command: goes to it
        document.StateChanged(&c);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"end", "grid", "window", "report"}));
    EXPECT_EQ(reported.back(), "step failed");
    EXPECT_EQ(grid.told.back().colours, (std::vector<TGGOb*>{&b})) << "only what the change said before it failed";
    EXPECT_TRUE(grid.told.back().results.empty()) << "the failed command's change is not told again";

    // A transaction's step still throws to its caller; what its end fails at is reported.
    fail = true;
    EXPECT_THROW(
        {
            const SheetDocument::Transaction command(document);
            throw std::logic_error("handler");
        },
        std::logic_error);
    EXPECT_EQ(reported.back(), "grid failed");
}

TEST_F(DocumentTest, ALiveResultGivesWayToTheItemsResultNamedAfterIt)
{
    {
        const SheetDocument::Transaction command(document);
        document.LiveResultChanged(&a, 7);
        document.HeldResultChanged(&a);
    }
    EXPECT_FALSE(grid.told.back().live);
    {
        const SheetDocument::Transaction command(document);
        document.HeldResultChanged(&a);
        document.LiveResultChanged(&a, 7);
    }
    ASSERT_TRUE(grid.told.back().live);
    EXPECT_EQ(grid.told.back().live->value, 7);
}

// On the real sheet: inside a command the grid keeps what it showed; at the end it shows the part as a layout
// from nothing does, also when an item the command named was freed before its end.
std::vector<std::string> Column(const view::GridModel& grid, int col)
{
    std::vector<std::string> cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        cells.push_back(grid.cell(col, r));
    return cells;
}

TEST_F(SheetItems, TheGridFollowsACommandAtItsEndAndNoItemFreedBeforeIt)
{
    TwoParts();
    SelectNode(1);
    TGGList* list = project.GetObject(0)->GetGgList();
    ASSERT_EQ(list->Count(), 3);
    TGGOb* second = list->GetObject(1);
    const int rowOfThird = list->GetObject(2)->BeRow;
    {
        const SheetDocument::Transaction command(c->Document());
        second->JG = 5;
        c->Document().ResultChanged(second);
        c->Document().StateChanged(second);
        list->DeleteOb(second); // the item named goes before the command ends; no one says so
        EXPECT_EQ(grid.cell(calccol::Number, rowOfThird), "3") << "the grid waits for the command's end";
    }
    EXPECT_EQ(c->Edited().Item(), list->GetObject(0));
    const std::vector<std::string> numbers = Column(grid, calccol::Number);
    const std::vector<std::string> results = Column(grid, calccol::Quantity);
    DisplayAll(list, &grid, &c->Context().Progress(), false);
    EXPECT_EQ(numbers, Column(grid, calccol::Number));
    EXPECT_EQ(results, Column(grid, calccol::Quantity));
    EXPECT_EQ(grid.cell(calccol::Number, list->GetObject(1)->BeRow), "2");
}

} // namespace
} // namespace sheet_test
