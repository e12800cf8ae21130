// The sheet derives everything from the items at a command's end and only then tells its observers, which only
// show: told in another order they show the same; nothing derived moves while they are told; an observer that
// fails is reported and the next command shows as usual; a prompt inside a command stands over what the
// command changed so far.
#include "project_sheet.h"

#include "workspace/sheet/sheet_document.h"
#include "workspace/sheet/variable_settling.h"

#include "core/model/calc_columns.h"
#include "core/model/gg_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sheet_test {
namespace {

using sheet::SheetChange;
using sheet::SheetDocument;
using sheet::SheetObserver;

// What is derived from the project's items, as text: every item's rows, result, state and type in every part,
// and how far the variables settled.
std::string Derived(const TAppList* project)
{
    if (!project)
        return {};
    std::ostringstream out;
    for (int p = 0; p < project->Count(); ++p) {
        const TPartOb* part = project->GetObject(p);
        const TGGList* list = part ? part->GGList.get() : nullptr;
        for (int i = 0; list && i < list->Count(); ++i) {
            const TGGOb* item = list->GetObject(i);
            out << p << ':' << i << ' ' << item->BeRow << '/' << item->RowCout << '/' << item->jssCont << ' '
                << item->JG << ' ' << item->State << ' ' << item->GGType << ' ' << item->HzJss << ' '
                << item->Memo.size() << '\n';
        }
    }
    out << "variables " << sheet::VariablesGeneration();
    return out.str();
}

// Told first and last: what is derived is the same for the last observer as for the first.
struct DerivedProbe {
    struct First : SheetObserver {
        explicit First(DerivedProbe& p) : probe(p) {}
        void SheetChanged(const SheetChange&) override { probe.before = Derived(CurAppList); }
        DerivedProbe& probe;
    };
    struct Last : SheetObserver {
        explicit Last(DerivedProbe& p) : probe(p) {}
        void SheetChanged(const SheetChange&) override
        {
            ++probe.told;
            if (const std::string after = Derived(CurAppList); after != probe.before) {
                ++probe.moved;
                probe.firstMove = probe.firstMove.empty() ? probe.before + "\n--->\n" + after : probe.firstMove;
            }
        }
        DerivedProbe& probe;
    };
    void Attach(SheetDocument& document, bool reversed)
    {
        std::vector<SheetObserver*> observers = document.Observers();
        for (SheetObserver* observer : observers)
            document.RemoveObserver(*observer);
        if (reversed)
            std::reverse(observers.begin(), observers.end());
        document.AddObserver(first);
        for (SheetObserver* observer : observers)
            document.AddObserver(*observer);
        document.AddObserver(last);
    }
    First first{*this};
    Last last{*this};
    std::string before;
    std::string firstMove;
    int told = 0;
    int moved = 0;
};

// Throws at the end of the command it is armed for.
struct FailingObserver : SheetObserver {
    void SheetChanged(const SheetChange& change) override
    {
        if (change.commandEnded && std::exchange(armed, false))
            throw std::runtime_error("boom");
    }
    bool armed = false;
};

// What the user sees of the sheet: every cell of the item grid with its colours, heights and items, and the
// item being edited with its editor.
struct Screen {
    std::vector<std::string> rows;
    friend bool operator==(const Screen&, const Screen&) = default;
};

class ObserverOrder : public TypingFixture {
protected:
    void Command(const std::function<void()>& step) { c->Document().Command(step); }

    Screen Shown()
    {
        Screen s;
        const TGGList* list = c->State().CurList();
        for (int r = 0; r < grid.rowCount(); ++r) {
            std::ostringstream row;
            for (int col = 0; col < grid.colCount(); ++col)
                row << grid.cell(col, r) << '|' << grid.fontColor(col, r) << '|' << grid.cellColor(col, r) << ' ';
            const auto* item = dynamic_cast<const TGGOb*>(grid.rowObject(r));
            row << "h" << grid.rowHeight(r) << " item " << (item && list ? list->IndexOfItem(item) : -1);
            s.rows.push_back(row.str());
        }
        const sheet::CellEditor& e = c->Cells().Editors().JssEdt;
        std::ostringstream edited;
        edited << "edited " << (c->Edited().Item() && list ? list->IndexOfItem(c->Edited().Item()) : -1) << " editor "
               << e.visible << ' ' << e.text() << ' ' << e.bounds.left << ',' << e.bounds.top << ','
               << e.bounds.width << ',' << e.bounds.height << " part " << project.IndexOf(c->State().CurPart);
        s.rows.push_back(edited.str());
        return s;
    }

    // A part with an item reading the reference part's variable, and a reference part; the user types into
    // both, moves between items and parts, and the variable reaches the reader when its part shows again.
    Screen Session(bool reversed)
    {
        TPartOb* part = AddPart("土方");
        AddItem(part, "甲", gbk("<墙体>*2"), 10);
        AddItem(part, "乙", "4", 4);
        AddItem(part, "丙", std::string(40, '1'), 0);
        TPartOb* refs = AddPart("引用");
        refs->IsRefer = true;
        AddItem(refs, "墙体", "5", 5);
        probe = std::make_unique<DerivedProbe>();
        probe->Attach(c->Document(), reversed);
        Command([&] { ShowPart(1); });
        Command([&] { ClickExpression(2); });
        Command([&] { End(); });
        Command([&] { Type("+1"); });
        Command([&] { ClickExpression(4); });
        Command([&] { ShowPart(2); });
        Command([&] { ClickExpression(2); });
        Command([&] { End(); });
        Command([&] { Type("0"); });
        Command([&] { ShowPart(1); });
        Command([&] { ClickExpression(6); });
        Command([&] { End(); });
        for (const char* key : {"+", "2", "2", "2", "2", "2", "2", "2", "2", "2"}) // across the line's end
            Command([&] { Type(key); });
        Command([&] { ClickExpression(2); });
        EXPECT_EQ(Items()->GetObject(0)->JG, 101) << "the reader follows the variable typed";
        return Shown();
    }
    void End()
    {
        c->Expression().JssKey(vk::End, 0, "");
        c->Cells().MoveCaret(sheet::EditorId::Jss, static_cast<int>(c->Cells().Editors().JssEdt.text().size()));
    }
    // The fixture anew, for a second session.
    void Again()
    {
        FreeProject();
        TearDown();
        SetUp();
    }

    std::unique_ptr<DerivedProbe> probe;
    FailingObserver failing;
};

TEST_F(ObserverOrder, TheObserversToldInReverseShowTheSameAndNoneChangesWhatIsDerived)
{
    const Screen inOrder = Session(false);
    EXPECT_GT(probe->told, 10);
    EXPECT_EQ(probe->moved, 0) << probe->firstMove;
    Again();
    const Screen reversed = Session(true);
    EXPECT_EQ(probe->moved, 0) << probe->firstMove;
    ASSERT_EQ(inOrder.rows.size(), reversed.rows.size());
    for (std::size_t r = 0; r < inOrder.rows.size(); ++r)
        EXPECT_EQ(inOrder.rows[r], reversed.rows[r]) << "row " << r;
}

TEST_F(ObserverOrder, AnObserverThatFailsIsReportedAndTheNextCommandShows)
{
    TPartOb* part = AddPart("土方");
    AddItem(part, "甲", "2", 2);
    AddItem(part, "乙", "4", 4);
    std::vector<SheetObserver*> observers = c->Document().Observers();
    for (SheetObserver* observer : observers)
        c->Document().RemoveObserver(*observer);
    c->Document().AddObserver(failing); // before the grid: the others are still told
    for (SheetObserver* observer : observers)
        c->Document().AddObserver(*observer);

    failing.armed = true;
    Command([&] { ShowPart(1); });
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("操作未能完成：") + "boom");
    EXPECT_EQ(prompts.messages[0].icon, ports::MsgIcon::Error);
    EXPECT_EQ(grid.cell(calccol::Name, 4), gbk("乙")) << "the grid was told all the same";
    EXPECT_FALSE(c->Document().InTransaction());

    Command([&] { ClickExpression(2); });
    Command([&] { End(); });
    Command([&] { Type("0"); });
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "20.00");
    Command([&] { ClickExpression(4); });
    EXPECT_EQ(grid.cell(calccol::Quantity, 2), "20.00");
    EXPECT_EQ(grid.fontColor(calccol::Expression, 2), RightClr);
    EXPECT_EQ(c->Edited().Item(), Items()->GetObject(1));
    EXPECT_EQ(prompts.messages.size(), 1u) << "nothing more failed";

    // A step that throws: reported, its command still ends and shows what it changed before.
    Command([&] {
        ClickExpression(2);
        throw std::runtime_error("step");
    });
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, gbk("操作未能完成：") + "step");
    EXPECT_EQ(c->Edited().Item(), Items()->GetObject(0));
}

TEST_F(ObserverOrder, APromptInsideACommandStandsOverWhatTheCommandChangedSoFar)
{
    const std::string name(64 * 1024, 'a');
    TPartOb* part = AddPart("土方");
    AddItem(part, "甲", "2", 2);
    AddItem(part, "乙", "<" + name + ">", 5);
    TPartOb* refs = AddPart("引用");
    refs->IsRefer = true;
    AddItem(refs, name.c_str(), "5", 5);
    Command([&] { ShowPart(1); });
    Command([&] { ClickExpression(2); });
    Command([&] { End(); });

    std::vector<std::string> behind;
    prompts.onMessage = [&](const testing_support::RecordedMessage&) {
        behind = {grid.cell(calccol::Quantity, 2), std::to_string(grid.fontColor(calccol::Expression, 2))};
    };
    // One command stores a value typed into the item, then enters the item that fails for its length.
    {
        const SheetDocument::Transaction command(c->Document()); // as the window runs a user's command
        Type("0*(");
        ClickExpression(4);
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, gbk("变量名超过65534字节，无法计算！"));
    const std::vector<std::string> after = {grid.cell(calccol::Quantity, 2),
                                            std::to_string(grid.fontColor(calccol::Expression, 2))};
    EXPECT_EQ(after, (std::vector<std::string>{"0.00", std::to_string(ErrorClr)}));
    EXPECT_EQ(behind, after) << "the item left shows as stored behind the message";
    EXPECT_EQ(c->Edited().Item(), Items()->GetObject(1));
}

} // namespace
} // namespace sheet_test
