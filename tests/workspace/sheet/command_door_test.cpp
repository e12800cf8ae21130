// The sheet window's command door on its own: which of what arrives reaches a handler, as a command or as a
// step of one, and when a timer's tick falls due inside a command.
#include "workspace/sheet/command_door.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using sheet::CommandDoor;
using sheet::Guard;
using sheet::SheetChange;
using sheet::SheetDocument;

namespace sheet_test {
namespace {

struct Window : sheet::SheetObserver {
    explicit Window(std::vector<std::string>& log) : log(log) {}
    void SheetChanged(const SheetChange& change) override
    {
        if (change.commandEnded)
            log.push_back(change.windowUnchanged ? "ended unchanged" : "ended");
        if (then)
            then();
    }
    std::vector<std::string>& log;
    std::function<void()> then; // what the window does while it is told, as it shows its state
};

struct DoorTest : ::testing::Test {
    DoorTest() { document.AddObserver(window); }
    std::vector<std::string> log;
    SheetDocument document;
    CommandDoor door{document};
    Window window{log};
    const int timer = 0; // names a timer

    std::function<void()> Note(std::string what)
    {
        return [this, what] { log.push_back(what + (document.InTransaction() ? " inside" : " outside")); };
    }
};

TEST_F(DoorTest, TheUsersCommandRunsInOneTransactionAndEndsOnce)
{
    EXPECT_TRUE(door.Command(Note("command")));
    EXPECT_TRUE(door.Command([this](SheetDocument::Transaction& transaction) {
        log.push_back("key kept by the control");
        transaction.ChangedNothing();
    }));
    EXPECT_EQ(log, (std::vector<std::string>{"command inside", "ended", "key kept by the control", "ended unchanged"}));
}

// What arrives inside a command, while the state shows or once the window goes is the program's: no command
// handler runs; what the sheet follows runs as a step of what is open; a tick waits for the end.
TEST_F(DoorTest, TheProgramsOwnReachesNoCommand)
{
    struct Case {
        const char* when;
        std::function<void(DoorTest&, const std::function<void()>&)> arrive;
    };
    const Case cases[] = {
        {"inside a command", [](DoorTest& t, const std::function<void()>& what) { t.door.Command(what); }},
        {"as the state shows",
         [](DoorTest& t, const std::function<void()>& what) {
             const Guard::Lock showing(t.door.Showing());
             what();
         }},
        {"as the end is told",
         [](DoorTest& t, const std::function<void()>& what) {
             t.window.then = what;
             t.door.Command([] {});
             t.window.then = nullptr;
         }},
        {"inside a transaction of the document's",
         [](DoorTest& t, const std::function<void()>& what) {
             const SheetDocument::Transaction outside(t.document);
             what();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        log.clear();
        bool ran = true;
        int steps = 0;
        c.arrive(*this, [&] {
            ran = door.Command(Note("handler"));
            door.Join([&] { ++steps; });
        });
        EXPECT_FALSE(ran);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "handler inside"), 0);
        EXPECT_LE(std::count(log.begin(), log.end(), "ended"), 1) << "a step ends no command of its own";
    }
}

TEST_F(DoorTest, WhatTheSheetFollowsIsACommandOfItsOwnWhenNothingIsOpen)
{
    door.Join(Note("cursor moved"));
    door.Join(Note("focus left the grid"), CommandDoor::Shows::Nothing);
    EXPECT_EQ(log, (std::vector<std::string>{"cursor moved inside", "ended", "focus left the grid inside",
                                             "ended unchanged"}));
}

TEST_F(DoorTest, OnceTheWindowGoesNothingReachesAHandler)
{
    door.Tick(&timer, Note("tick"));
    door.Close();
    EXPECT_FALSE(door.Command(Note("command")));
    door.Join(Note("follow"));
    door.Tick(&timer, Note("tick"));
    EXPECT_EQ(log, (std::vector<std::string>{"tick inside", "ended"}));
}

TEST_F(DoorTest, ATickDueInsideACommandRunsOnceAfterItsEndWasTold)
{
    const int other = 0;
    door.Command([&] {
        log.push_back("prompt");
        door.Tick(&timer, Note("auto-save")); // its nested event loop
        door.Tick(&timer, Note("auto-save"));
        door.Tick(&other, Note("focus"));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"prompt", "ended", "auto-save inside", "ended", "focus inside", "ended"}));
    log.clear();
    door.Tick(&timer, Note("auto-save"));
    EXPECT_EQ(log, (std::vector<std::string>{"auto-save inside", "ended"}));
}

TEST_F(DoorTest, ACommandThatThrowsLeavesTheDoorToTheUser)
{
    EXPECT_THROW(door.Command([] { throw std::runtime_error("step failed"); }), std::runtime_error);
    EXPECT_TRUE(door.UsersTurn());
    EXPECT_TRUE(door.Command(Note("next")));
}

} // namespace
} // namespace sheet_test
