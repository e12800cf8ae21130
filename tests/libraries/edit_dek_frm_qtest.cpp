// The library editor's window under real mouse and key events.
#include "core/globals/global_var.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"
#include "libraries/edit_dek_frm.h"
#include "libraries/logic/dek_grid_search.h"
#include "libraries/logic/dek_session.h"
#include "platform/qt_text.h"
#include "platform/string_grid.h"
#include "support/counting_password.h"
#include "support/fake_prompts.h"
#include "support/focus_keys.h"
#include "support/file_bytes.h"
#include "support/sample_dek.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <filesystem>
#include <vector>

using cp936::gbk;
using testing_support::ReadBytes;

namespace {

using testing_support::GridLineEditorShown;
using testing_support::PressOnFocus;
using testing_support::TypeIntoFocus;

std::string WriteLibrary(const std::string& folder)
{
    TSectionList library;
    for (const char* name : {"土石方", "砌筑"}) {
        std::vector<testing_support::SampleQuota> quotas;
        for (int k = 1; k <= 3; ++k)
            quotas.push_back({std::to_string(library.Count() + 1) + "-" + std::to_string(k), name, ""});
        testing_support::AddSampleChapter(library, name, quotas);
    }
    const std::string file = folder + "/库.Dek";
    library.SaveToFile(file, 0, false);
    return file;
}

// Show hands Init the file and a null second argument, gives the window a fixed 900x500 size so
// the cell rectangles and the spot beside the exit button that the tests click fall inside it, and
// returns whether the window was exposed, so each caller can QVERIFY that before sending any mouse
// event.
bool Show(TfrmEditDek& form, const std::string& file)
{
    form.Init(file, nullptr);
    form.resize(900, 500);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

// Clicks the centre of the node's row rectangle on the viewport, so the selection goes through the
// tree's own mouse handling as a user's click would.
void ClickNode(TMyTreeView& tree, TMyTreeNode* node)
{
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.ItemOf(node)).center());
}

// One field of a quota as the grid column shows it.
std::string QuotaField(const TDEOb& quota, int col)
{
    // Any column other than the number and name columns falls through to the unit field DW.
    return col == kDeBhCol ? quota.DEBH : col == kDeMcCol ? quota.DEMC : quota.DW;
}

// Takes a grid row counted from 1 and maps it to the 0-based index in the chapter's quota list, so
// row 2 of chapter 1 is the second quota of the second chapter.
const TDEOb& QuotaOf(TSectionList& library, int chapter, int row)
{
    return *library.GetObject(chapter)->DeList->GetObject(row - 1);
}

} // namespace

class EditDekFormTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test slot, so each slot starts with the model classes registered.
    void init() { RegisterModelClasses(); }

    void clicksEditAndCloseWithNoLeaveTheFileAsItWas()
    {
        testing_support::TempFolder folder("calcora-dekform");
        const std::string file = WriteLibrary(folder.path);
        const std::string before = ReadBytes(file);
        testing_support::FakePrompts prompts;
        TfrmEditDek form(prompts);
        QVERIFY(Show(form, file));
        // The grid sits on tab 0, so the test leaves the navigation tab before clicking any cells.
        QCOMPARE(form.pcMain->currentIndex(), 1); // opens on the navigation tab
        form.pcMain->setCurrentIndex(0);

        // A click on the second chapter shows its quotas.
        TMyTreeNode* second = form.tvSection->Items().GetFirstNode()->GetItem(1);
        QTest::mouseClick(form.tvSection->viewport(), Qt::LeftButton, {},
                          form.tvSection->visualItemRect(form.tvSection->ItemOf(second)).center());
        // Cell (1,1) holds the first quota's number; WriteLibrary numbered the second chapter's
        // quotas 2-1, 2-2 and 2-3.
        QCOMPARE(form.sgDeEdit->grid().cell(1, 1), std::string("2-1"));
        QVERIFY(form.btnAddRow->isEnabled());
        // Paste starts disabled while add is already enabled for an editable chapter.
        QVERIFY(!form.btnPasteRow->isEnabled());

        // A click in row 2 and the delete button remove that quota.
        const QRect cell = form.sgDeEdit->cellRect(1, 2);
        QTest::mouseClick(form.sgDeEdit->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(form.sgDeEdit->grid().row(), 2);
        // Row 2 holds 2-2, so deleting it leaves two quotas and moves 2-3 up into row 2.
        QTest::mouseClick(form.btnDelRow, Qt::LeftButton);
        QCOMPARE(form.editor().Library().GetObject(1)->DeList->Count(), 2);
        QCOMPARE(form.sgDeEdit->grid().cell(1, 2), std::string("2-3"));

        // The root shows the first chapter read-only.
        TMyTreeNode* root = form.tvSection->Items().GetFirstNode();
        QTest::mouseClick(form.tvSection->viewport(), Qt::LeftButton, {},
                          form.tvSection->visualItemRect(form.tvSection->ItemOf(root)).center());
        // The root shows the first chapter without adding rows, so the add button goes off.
        QVERIFY(!form.btnAddRow->isEnabled());
        QCOMPARE(form.sgDeEdit->grid().cell(1, 1), std::string("1-1"));

        // Escape asks; Cancel keeps the window, No closes it without writing.
        prompts.messageAnswers = {ports::MsgResult::Cancel};
        // Each answer list feeds only the next prompt: Cancel here keeps the window open, and the
        // second list makes the exit button's question answer No.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(prompts.messages.back().text, gbk("是否退出并保存所做修改吗？"));
        prompts.messageAnswers = {ports::MsgResult::No};
        QTest::mouseClick(form.btnExit, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        // Even after the deletion above, answering No writes nothing, so the file's bytes match
        // the ones read before the form opened.
        QCOMPARE(ReadBytes(file), before);
    }

    // Every way an edit of a quota cell ends stores what was typed, but Escape; the library file saved on close
    // holds it. A key typed next goes where the grid's cursor went.
    void eachEndOfAnEditStoresTheTextAndTheFileHoldsIt()
    {
        enum class End { Return, Enter, Tab, Backtab, Down, OtherCell, OtherRow, Chapter, EmptySpot, AddButton,
                         Wheel, AltShortcut, ExitButton, CloseWindow, Escape };
        const struct {
            const char* name;
            int col;
            End end;
            bool stored;
            // Worked example: Tab from the number column of row 2 moves to the name column of row
            // 2, and Down from the name column moves to row 3 of that column.
            int nextCol, nextRow; // where a key typed next lands; 0: the window closed or the focus left the grid
        } cases[] = {
            {"Return", kDeMcCol, End::Return, true, kDeMcCol, 2},
            {"Enter", kDeBhCol, End::Enter, true, kDeBhCol, 2},
            {"Tab", kDeBhCol, End::Tab, true, kDeMcCol, 2},
            {"Shift+Tab", kDeDwCol, End::Backtab, true, kDeMcCol, 2},
            {"Down", kDeMcCol, End::Down, true, kDeMcCol, 3},
            {"click on another cell", kDeMcCol, End::OtherCell, true, kDeDwCol, 2},
            {"click on another row", kDeMcCol, End::OtherRow, true, kDeMcCol, 3},
            {"click on another chapter", kDeMcCol, End::Chapter, true, 0, 0},
            {"click on an empty spot", kDeDwCol, End::EmptySpot, true, kDeDwCol, 2},
            {"click on 增加", kDeMcCol, End::AddButton, true, kDeMcCol, 2},
            {"wheel over the grid", kDeMcCol, End::Wheel, true, kDeMcCol, 2},
            {"Alt+A", kDeBhCol, End::AltShortcut, true, kDeBhCol, 2},
            {"退出", kDeMcCol, End::ExitButton, true, 0, 0},
            {"closing the window", kDeDwCol, End::CloseWindow, true, 0, 0},
            {"Escape", kDeMcCol, End::Escape, false, kDeMcCol, 2},
        };
        for (const auto& c : cases) {
            // Every case gets a new folder, library file and form, so no stored text or saved file
            // carries over into the next case.
            testing_support::TempFolder folder("calcora-dekform");
            const std::string file = WriteLibrary(folder.path);
            testing_support::FakePrompts prompts;
            TfrmEditDek form(prompts);
            QVERIFY(Show(form, file));
            // The window must be active before the focus helpers can send keys to the grid's line
            // editor.
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.pcMain->setCurrentIndex(0);
            TMyTreeNode* root = form.tvSection->Items().GetFirstNode();
            ClickNode(*form.tvSection, root->GetItem(1));
            platform::TStringGrid& grid = *form.sgDeEdit;
            // The quota's original field is saved now, because the Escape case must find it
            // unchanged afterwards.
            const std::string before = QuotaField(QuotaOf(form.editor().Library(), 1, 2), c.col);

            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(c.col, 2).center());
            const QString typed = c.col == kDeBhCol ? QStringLiteral("B7-12") : QStringLiteral("砖墙加固");
            TypeIntoFocus(typed);
            QVERIFY2(GridLineEditorShown(grid), c.name);
            switch (c.end) {
            case End::Return: PressOnFocus(Qt::Key_Return); break;
            case End::Enter: PressOnFocus(Qt::Key_Enter, Qt::KeypadModifier); break;
            case End::Tab: PressOnFocus(Qt::Key_Tab); break;
            case End::Backtab: PressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier); break;
            case End::Down: PressOnFocus(Qt::Key_Down); break;
            case End::OtherCell:
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(kDeDwCol, 2).center());
                break;
            case End::OtherRow:
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(c.col, 3).center());
                break;
            case End::Chapter: ClickNode(*form.tvSection, root->GetItem(0)); break;
            case End::EmptySpot: {
                QWidget* bar = form.btnExit->parentWidget();
                const QRect exit = form.btnExit->geometry();
                // Clicks 60 pixels to the right of the exit button on the same bar, a point
                // outside every other control of the form.
                QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(exit.right() + 60, exit.center().y()));
                break;
            }
            case End::AddButton: QTest::mouseClick(form.btnAddRow, Qt::LeftButton); break;
            case End::Wheel: {
                const QPointF at = grid.cellRect(c.col, 3).center();
                // A delta of -120 is one notch of downward scrolling, delivered straight to the
                // viewport over row 3 rather than to the focused editor.
                QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {},
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(grid.viewport(), &wheel);
                break;
            }
            case End::AltShortcut: PressOnFocus(Qt::Key_A, Qt::AltModifier); break;
            case End::ExitButton:
                // Yes to the close question saves the library, which lets the reload below check
                // the stored text.
                prompts.messageAnswers = {ports::MsgResult::Yes};
                QTest::mouseClick(form.btnExit, Qt::LeftButton);
                break;
            case End::CloseWindow:
                prompts.messageAnswers = {ports::MsgResult::Yes};
                form.close();
                break;
            case End::Escape: PressOnFocus(Qt::Key_Escape); break;
            }
            // Flushes the queued events so a commit or close that was posted rather than run at
            // once has finished before the checks.
            QCoreApplication::processEvents();
            QVERIFY2(!GridLineEditorShown(grid), c.name);
            // A stored edit must hold the GBK form of what was typed; the Escape case must still
            // hold the earlier value.
            const std::string want = c.stored ? platform::toGbk(typed) : before;
            QVERIFY2(QuotaField(QuotaOf(form.editor().Library(), 1, 2), c.col) == want, c.name);
            // Where the window stays open, focus has to come back to the grid, and typing Z with
            // Return must land in the cell the cursor moved to.
            if (c.nextRow) {
                QVERIFY2(QApplication::focusWidget() == &grid, c.name);
                TypeIntoFocus(QStringLiteral("Z"));
                PressOnFocus(Qt::Key_Return);
                QVERIFY2(grid.grid().cell(c.nextCol, c.nextRow) == "Z", c.name);
            }
            // Cases that left the window open close it here, answering Yes so the file gets saved.
            if (form.isVisible()) {
                prompts.messageAnswers = {ports::MsgResult::Yes};
                QTest::mouseClick(form.btnExit, Qt::LeftButton);
            }
            QVERIFY2(!form.isVisible(), c.name);
            QVERIFY2(!prompts.messages.empty(), c.name); // the close question: something changed

            TSectionList saved;
            QVERIFY(saved.LoadFromFile(file, false));
            // When the cursor stayed on the edited cell, Z replaced the typed text; for example,
            // Return on the name column leaves (name, 2), so the saved file holds Z there instead
            // of 砖墙加固.
            const bool overwritten = c.nextCol == c.col && c.nextRow == 2;
            QVERIFY2(QuotaField(QuotaOf(saved, 1, 2), c.col) == (overwritten ? std::string("Z") : want), c.name);
            if (c.nextRow)
                QVERIFY2(QuotaField(QuotaOf(saved, 1, c.nextRow), c.nextCol) == "Z", c.name);
        }
    }

    void aFoundQuotaShowsSearchNextInBothMenus()
    {
        testing_support::TempFolder folder("calcora-dekform");
        const std::string file = WriteLibrary(folder.path);
        testing_support::FakePrompts prompts;
        TfrmEditDek form(prompts);
        QVERIFY(Show(form, file));
        form.pcMain->setCurrentIndex(0);
        QMenu* chapterMenu = form.tvSection->PopupMenu();
        QVERIFY(chapterMenu && chapterMenu->actions().contains(form.N7));
        // The find-next entries in the chapter menu and the grid menu stay hidden until a search
        // has found something.
        QVERIFY(!form.N7->isVisible());
        QVERIFY(!form.pmSearchNext->isVisible());

        // The search dialog, answered as a user would: the name 砌筑 in the whole library.
        QTimer answer;
        // The search button runs the dialog modally and blocks mouseClick, so a timer polling
        // every 10 ms finds the visible dialog, fills it in and accepts it, stopping itself first
        // so it answers once.
        connect(&answer, &QTimer::timeout, [&answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TfrmSearchDe*>(w); dialog && dialog->isVisible()) {
                    answer.stop();
                    dialog->edtText->setText(QStringLiteral("砌筑"));
                    dialog->chkWholeLibrary->setChecked(true);
                    dialog->accept();
                }
        });
        answer.start(10);
        QTest::mouseClick(form.btnSearch, Qt::LeftButton);
        // A stopped timer shows the dialog was seen and answered before the click returned.
        QVERIFY(!answer.isActive());
        // WriteLibrary names each quota after its chapter, so the first quota named 砌筑 is 2-1, and
        // the current row must show it.
        QCOMPARE(form.sgDeEdit->grid().cell(1, form.sgDeEdit->grid().row()), std::string("2-1"));
        QVERIFY(form.N7->isVisible());
        QVERIFY(form.pmSearchNext->isVisible());
        prompts.messageAnswers = {ports::MsgResult::No};
        form.close();
        QVERIFY(!form.isVisible());
    }

    // A file that gives no chapters to merge says why and that nothing was merged; a cancelled password
    // prompt says nothing (the store asks for one whenever a file's password field is not blank, as it is in
    // most files that are no library).
    void mergingAFileThatIsNoLibrarySaysWhyAndMergesNothing()
    {
        testing_support::TempFolder folder("calcora-dekform");
        const std::string file = WriteLibrary(folder.path);
        // Forty chapters make a file long enough that its first 300 bytes stop partway through.
        TSectionList big;
        for (int k = 0; k < 40; ++k)
            testing_support::AddSampleChapter(big, "章节" + std::to_string(k), {{std::to_string(k) + "-1", "砖墙", "m3"}});
        const std::string bigFile = folder.path + "/大.FDek";
        QVERIFY(big.SaveToFile(bigFile, 0, false));
        const std::string cut = ReadBytes(bigFile).substr(0, 300);
        TAppList project;
        auto* part = new TPartOb;
        part->Mc = gbk("土方工程");
        project.AddOb(part);
        // A saved project with one part is a valid file that holds no quota chapters.
        QVERIFY(project.SaveToFile(folder.path + "/工程.FDek", 0, false));
        TSectionList locked;
        testing_support::AddSampleChapter(locked, "装饰", {{"9-1", "墙面抹灰", "m2"}});
        // The password makes opening this file ask through the password port, and the counter
        // checks that later.
        locked.SetPassword("pw");
        QVERIFY(locked.SaveToFile(folder.path + "/加密.FDek", 0, false));

        const struct {
            const char* name;
            std::optional<std::string> bytes; // nothing: as written above
            const char* told;  // after the quoted file; nothing for no message
        } cases[] = {
            {"文本.FDek", gbk("不是定额库\r\n"), "不是定额库文件，未合并。"},
            {"空.FDek", std::string(), "不是定额库文件，未合并。\r\n文件是空的（0 字节），没有任何数据。"},
            {"随机.FDek", testing_support::RandomBytes(4096),
             "不是定额库文件，未合并。\r\n文件头不完整或无法识别：它不是本程序保存的文件，或已被截断。"},
            {"截断.FDek", cut, "已损坏或无法读取，未合并。"},
            {"工程.FDek", {}, "中没有定额章节，未合并。"},
            {"加密.FDek", {}, nullptr},
        };
        testing_support::CountingPasswordPort password;
        testing_support::FakePrompts prompts;
        TfrmEditDek form(prompts);
        QVERIFY(Show(form, file));
        for (const auto& c : cases) {
            const std::string path = folder.path + "/" + c.name;
            // Cases without bytes of their own use the files written above.
            if (c.bytes)
                testing_support::WriteBytes(path, *c.bytes);
            prompts.messages.clear();
            // Each round clears the old messages and queues the path as the file dialog's answer
            // before triggering the merge command.
            prompts.fileAnswers = {path};
            form.pmiMegDek->trigger();
            // Whatever the file is, the library keeps its two chapters and is not marked changed.
            QCOMPARE(form.editor().Library().Count(), 2);
            QVERIFY2(!form.editor().LibraryChanged(), c.name);
            if (!c.told) {
                QVERIFY2(prompts.messages.empty(), c.name);
                continue;
            }
            QVERIFY2(prompts.messages.size() == 1, c.name);
            // The message must start with 文件“path” followed by the reason, with the path converted
            // from UTF-8 to GBK.
            const std::string lead = gbk("文件“") + cp936::fromUtf8Lossy(path) + gbk("”") + gbk(c.told);
            QVERIFY2(prompts.messages[0].text.substr(0, lead.size()) == lead, c.name);
            // When the reason has a second line, nothing may follow it in the message.
            if (std::string_view(c.told).find("\r\n") != std::string_view::npos)
                QCOMPARE(prompts.messages[0].text, lead); // the reason is the whole of the rest
            QCOMPARE(prompts.messages[0].caption, gbk("错误"));
        }
        QCOMPARE(password.asked, 1); // the protected library's only: a file that is none never asks
        prompts.messageAnswers = {ports::MsgResult::No};
        form.close();
    }

    void theSupplementaryLibraryCommandNeedsOneNamedInTheSettings()
    {
        testing_support::TempFolder folder("calcora-dekform");
        // AppPath is saved and restored around the call, so other tests still see the original
        // folder.
        const std::string before = AppPath;
        SetAppPath(folder.path + "/");
        testing_support::FakePrompts prompts;
        EditSupplementaryDek(prompts); // no "用户设置.ini": says so and opens nothing
        SetAppPath(before);
        QCOMPARE(prompts.messages.size(), std::size_t(1));
        QCOMPARE(prompts.messages[0].text, NoSupplementaryLibraryText());
        // With no settings file, no 定额库 folder gets created either.
        QVERIFY(!std::filesystem::exists(folder.path + "/定额库"));
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot; the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(EditDekFormTest)
#include "edit_dek_frm_qtest.moc"
