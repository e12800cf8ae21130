// The sheet's life: the show, the auto-save timer and the close with its saves.
#include "project_sheet.h"

#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/text/cp936.h"

#include <climits>

using cp936::gbk;

namespace sheet_test {
namespace {

// The cases run in order, so 0 keeps the starting 5000 ms, and 121 and INT_MAX keep the previous
// 7200000 ms with the timer off. Deactivation stops the timer, and activation restarts it only for
// 1 to 120 minutes.
TEST_F(SheetGrid, AutoSaveTimerRunsOnlyForOneToHundredTwentyMinutes)
{
    struct Case {
        int minutes;
        bool runs;
        int interval;
    } cases[] = {{0, false, 5000}, {1, true, 60000}, {120, true, 7200000}, {121, false, 7200000}, {INT_MAX, false, 7200000}};
    for (const Case& k : cases) {
        AutoSaveTime = k.minutes;
        c->Lifecycle().SetAutoSaveTime();
        EXPECT_EQ(c->Window().AutoSaveTimer.enabled, k.runs) << k.minutes;
        EXPECT_EQ(c->Window().AutoSaveTimer.intervalMs, k.interval) << k.minutes;
        c->Lifecycle().FormDeactivate();
        EXPECT_FALSE(c->Window().AutoSaveTimer.enabled);
        c->Lifecycle().FormActivate();
        EXPECT_EQ(c->Window().AutoSaveTimer.enabled, k.runs) << k.minutes;
    }
}

// Showing through Lifecycle() fills twelve unit choices, the first empty, and mirrors them into
// the combo list. The edited row starts at 1 and is read through Edited().Row().
TEST_F(SheetGrid, ShowReadsUnitsAndTheCalculationMode)
{
    c->Lifecycle().FormShow();
    ASSERT_EQ(c->Window().UnitChoices.size(), 12u);
    EXPECT_EQ(c->Window().UnitChoices[0], "");
    EXPECT_EQ(c->Window().UnitChoices[1], gbk("米"));
    EXPECT_EQ(grid.comboItems().size(), 12u);
    EXPECT_EQ(c->Window().ModeStatusText, gbk("开列项目"));
    EXPECT_EQ(c->Edited().Row(), 1);
}

// Busy is begun and ended through Lifecycle() and read back through State(). A tick while busy
// writes no file. Once the file exists, a save after a rename keeps the old file as 测试工程.~qx, and
// the window and timer stay on.
TEST_F(SheetItems, AutoSaveSavesWithBackupUnlessBusyAndAlwaysRunsOn)
{
    TwoParts();
    AutoSaveTime = 1;
    c->Lifecycle().SetAutoSaveTime();
    c->Lifecycle().BeginBusy();
    c->Lifecycle().timerAutoSaveTimer();
    EXPECT_FALSE(std::filesystem::exists(ProjectFile()));
    c->Lifecycle().EndBusy();
    c->Lifecycle().timerAutoSaveTimer();
    EXPECT_TRUE(std::filesystem::exists(ProjectFile()));
    EXPECT_EQ(BackupCount(), 0);
    project.GetObject(0)->Mc = gbk("土方二");
    c->Lifecycle().timerAutoSaveTimer();
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "工程文件" / "备份" / "测试工程.~qx"));
    EXPECT_FALSE(c->State().IsBusy());
    EXPECT_TRUE(c->Window().WindowEnabled);
    EXPECT_TRUE(c->Window().AutoSaveTimer.enabled);
    EXPECT_TRUE(prompts.messages.empty());
}

// The prompt text starts with the failure message and a CR LF line break, so anything after it
// begins on a new line. The tick throws nothing, and the timer, window and busy state come back.
TEST_F(SheetItems, AutoSaveFailureIsReportedAndTheTimerRunsOn)
{
    TwoParts();
    std::filesystem::remove_all(folder / "工程文件"); // nowhere to write
    AutoSaveTime = 5;
    c->Lifecycle().SetAutoSaveTime();
    EXPECT_NO_THROW(c->Lifecycle().timerAutoSaveTimer());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, gbk("禾岚提示"));
    EXPECT_EQ(prompts.messages[0].text.rfind(gbk("工程文件保存失败：\r\n"), 0), 0u);
    EXPECT_TRUE(c->Window().AutoSaveTimer.enabled);
    EXPECT_TRUE(c->Window().WindowEnabled);
    EXPECT_FALSE(c->State().IsBusy());
}

// With SaveOnExit off, the close leaves the saved bytes as they were. The edited item, read
// through Edited().Item(), ends null along with the part, reference, last-node and copied-items
// pointers.
TEST_F(SheetItems, CloseWithoutSavingLeavesTheFileAndClearsEveryPointer)
{
    TwoParts();
    ASSERT_TRUE(project.SaveToFile(ProjectFile(), 0, false));
    const std::string before = ReadAll(ProjectFile());
    SelectNode(1);
    project.GetObject(0)->Mc = gbk("改过");
    SaveOnExit = false;
    EXPECT_TRUE(c->Lifecycle().FormClose());
    EXPECT_EQ(ReadAll(ProjectFile()), before);
    EXPECT_EQ(BackupCount(), 0);
    EXPECT_EQ(CurGcOb, nullptr);
    EXPECT_EQ(TreeSelOb, nullptr);
    EXPECT_EQ(c->State().CurPart, nullptr);
    EXPECT_EQ(c->Edited().Item(), nullptr);
    EXPECT_EQ(c->State().RefPart, nullptr);
    EXPECT_EQ(c->State().LastNode, nullptr);
    EXPECT_EQ(c->State().CopiedItems, nullptr);
}

// CurGcOb is set again because closing cleared it. A fresh controller over the same grid, tree,
// prompts and view closes the unchanged project without a second backup or a prompt.
TEST_F(SheetItems, ClosingTwiceWithoutEditsKeepsOneBackup)
{
    TwoParts();
    ASSERT_TRUE(project.SaveToFile(ProjectFile(), 0, false));
    SaveOnExit = true;
    EXPECT_TRUE(c->Lifecycle().FormClose());
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "工程文件" / "备份" / "测试工程.bak"));

    CurGcOb = &gc;
    c = std::make_unique<sheet::TSheetController>(grid, tree, prompts, fakeView);
    EXPECT_TRUE(c->Lifecycle().FormClose());
    EXPECT_EQ(BackupCount(), 1);
    EXPECT_TRUE(prompts.messages.empty());
}

} // namespace
} // namespace sheet_test
