// Every number the sheet claims current equals a full recalculation, after any sequence of user commands:
// random sequences over small projects whose parts name the reference part's variables, each command followed
// by the end of the user's command and a comparison with the project recalculated from nothing; a failing
// sequence is shrunk and printed as a row of the kept cases below, which must pass as well.
//
//   CALCORA_MODEL_RUNS=n   runs n random sequences instead of the default
//   CALCORA_MODEL_SEED=s   starts at seed s (one sequence per seed, counting up)
//   CALCORA_MODEL_LEAVE_OUT=Op,Op   never chooses those commands (names as printed), to look past a known fault
//   CALCORA_MODEL_SHRINK=n shrinks the first n failing sequences (the default run 3, a run of n sequences all)
//   CALCORA_MODEL_TRACE=1  prints the project after every command (with --gtest_filter=*Kept* for one case)
#include "recalculation_model_support.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace sheet_test::recalc {
namespace {

// ---- the kept cases

struct KeptCase {
    const char* name;
    Start start;
    Commands commands;
};

const std::vector<KeptCase>& KeptCases()
{
    static const std::vector<KeptCase> cases = {
        // ---- a variable joining or leaving a cycle keeps its result and state (0, failed): the items naming it
        // in other parts, shown before, must follow all the same.
        {"a cycle closed by typing '>' reaches another part",
         {{"R", true, {{"d", "<a"}, {"a", "<d>"}}}, {"A", false, {{"u", "<d>+5"}}}},
         {Show(2), Show(1), Click(0), End(), Type(">"), Show(2)}},
        {"a cycle broken by Backspace reaches another part",
         {{"R", true, {{"d", "<a>"}, {"a", "<d>"}}}, {"A", false, {{"u", "<d>+5"}}}},
         {Show(2), Show(1), Click(0), End(), Back(1), Show(2)}},
        // A detail appended under a summary head names itself: the head, still 0, totals a cycle.
        {"a cycle under a summary head reaches another part",
         {{"R", true, {{"a", "", "L"}, {"x", "0"}}}, {"A", false, {{"u", "<a>+5"}}}},
         {Show(2), Show(1), Append("d"), Type("<d"), Show(2)}},
        // A variable naming itself made an expression of no meaning: it reads nothing and is a cycle no more.
        {"a cycle broken by an operator in front reaches another part",
         {{"A", false, {{"x", "<h>"}}}, {"R", true, {{"h", "<h>"}}}},
         {Show(2), Click(0), Type("+"), Show(1)}},

        // ---- parts and items made again where others were freed, or copied with their numbers
        // A part deleted and pasted back: its items still follow the variables they name. (The fault shows
        // where the allocator gives the pasted part the deleted one's place, as it does without a sanitizer.)
        {"a pasted part follows a changed variable",
         {{"R", true, {{"d", "1"}, {"e", "2"}}}, {"A", false, {{"u1", "<d>+5"}, {"u2", "<e>+7"}}}},
         {Show(2), CopyPart(), DeletePart(), PastePart("A"), Show(1), Click(0), End(), Back(1), Type("4"), Show(2)}},
        // An expression replaced by a copy taken while its variable had another value.
        {"a replaced expression is evaluated with the variables as they are",
         {{"R", true, {{"d", "17"}}}, {"A", false, {{"a", "<d>*2"}, {"x", "1"}}}},
         {Show(2), Copy(0, 1), Show(1), Click(0), End(), Back(2), Type("5"), Show(2), Click(1), ReplaceJss(), Save(),
          Reopen()}},
        // The blank expression of a summary head put over a detail: the head totals the detail's 0.
        {"a replaced blank expression leaves no result behind",
         {{"A", false, {{"x", "", "L"}, {"w", "5"}}}},
         {Copy(0, 1), Click(1), ReplaceJss()}},

        // ---- commands that change what variables are, outside the typing in the reference part
        // A location typed for a detail of the reference part takes it from under its head: no cycle any more.
        {"a location typed in the reference part settles its variables",
         {{"R", true, {{"e", "", "L"}, {"b", "<e>"}}}},
         {Locate(1, "L")}},
        // A location taken from a summary head without an expression: an item of no expression, 0.
        {"a location cleared from a summary head of the reference part reaches what names it",
         {{"R", true, {{"a", "", "L"}, {"a", "7+"}, {"e", "<a>+8"}}}},
         {Locate(0, "")}},
        // The expression wizard renames every item: the names the variables read are gone.
        {"names changed by the wizard reach the reference part",
         {{"R", true, {{"d", "<h>"}, {"h", "9"}}}},
         {Show(0), Wizard(AppendToNames, "x")}},

        // ---- the totals page, while it shows, follows a command that changes the items
        {"the totals page follows a new reference part",
         {{"A", false, {{"u", "<a>+6"}}}, {"R", true, {{"a", "", "L"}}}},
         {TotalsPage(), SetReference()}},
        {"the totals page follows expressions changed by the wizard",
         {{"A", false, {{"x", "1"}}}},
         {TotalsPage(), Wizard(AppendToExpressions, "+1")}},
        {"the project's totals page follows names changed by the wizard",
         {{"A", false, {{"b", "1"}}}},
         {Show(0), Wizard(AppendToNames, "e")}},

        // ---- the totals lists stored with the project
        // The stored totals list of a part whose item was renamed or changed since the totals page showed it.
        {"the saved totals follow a renamed item",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Rename(0, "z"), Save()}},
        {"the saved totals follow a changed quantity",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Click(1), End(), Type("0"), Save()}},
        {"the saved totals follow a changed unit",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Unit(1, "m2"), Save()}},
        // A part imported from another project comes with a totals list of its own.
        {"an imported part is saved with the totals of its items",
         {{"A", false, {{"x", "1"}}}},
         {Import(1), Save()}},

        // ---- the item grid after the part it showed is deleted from the totals page: a new reference part
        // changes results, and nothing of the deleted part's items is read for them
        {"a part deleted while its totals show leaves nothing of its items in the item grid",
         {{"R", true, {{"d", "1"}}}, {"B", false, {{"b", "<d>+1"}}}, {"A", false, {{"u", "<d>+5"}}}},
         {Show(3), TotalsPage(), DeletePart(), SetReference()}},

        // ---- the main window's saves and its close write what the sheet's own save writes: the totals list the
        // totals page stored, brought up to date with the item changed since
        {"the main window's save writes the totals of an item changed since the totals page",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Click(1), End(), Back(1), Type("5"), MainSave()}},
        {"closing the main window with the editor open writes the totals of the item changed",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Click(1), End(), Back(1), Type("5"), MainClose()}},
        {"closing the main window after the editor was left writes the totals of the item changed",
         {{"A", false, {{"x", "1"}, {"y", "2"}}}},
         {TotalsPage(), ItemsPage(), Click(1), End(), Back(1), Type("5"), Leave(), MainClose()}},

        // ---- a sort of the reference part that keeps its order: a variable in a cycle still reads failed
        {"a sort keeping the reference part's order keeps its cycle",
         {{"R", true, {{"e", "<e>+7"}, {"f", "3"}}}, {"A", false, {{"u", "<e>+1"}}}},
         {Show(1), Sort(SortAsked), Show(2), Click(0), End(), Back(1), Type("1")}},
        {"an ascending sort keeping the order keeps a cycle of two for a part not shown, as saved",
         {{"R", true, {{"e", "<f>"}, {"f", "<e>"}}}, {"A", false, {{"u", "1"}}}, {"B", false, {{"w", "<e>+<f>"}}}},
         {Show(1), Sort(SortAscending), Show(2), Click(0), End(), Back(1), Type("2"), MainSave()}},

        // ---- what is copied is pasted with the results its expressions give under the delimiters of the paste
        {"items copied before the delimiters change are pasted with the results they give now",
         {{"R", true, {{"e", "3"}}}},
         {Click(1), Type("["), Copy(0, 4), CalcMethod(24), BlockPaste()}},
        {"a part copied before the delimiters change is pasted with the results it gives now",
         {{"R", true, {{"e", "6*4"}}}},
         {Click(1), Type("\"1\""), CopyPart(), CalcMethod(10), PastePart("P")}},

        // ---- the totals page follows the layout dialog's result format at once
        {"the totals page shows the new result format after the layout dialog",
         {{"A", false, {{"u", "<e>"}}}},
         {TotalsPage(), PageSet(3)}},

        // ---- the totals part holds each item's result as its expression, evaluated
        {"a totals part holds results that evaluate",
         {{"R", true, {{"h", "<e"}}}},
         {TotalsPart(0)}},
    };
    return cases;
}

TEST(RecalculationModel, KeptCasesKeepEveryNumberCurrent)
{
    for (const KeptCase& k : KeptCases()) {
        const Outcome o = RunSequence(k.start, k.commands);
        if (o.Failed())
            ADD_FAILURE() << k.name << "\n  after command " << o.at << " of " << Describe(k.commands) << "\n  "
                          << o.mismatch->check << ": " << o.mismatch->detail;
    }
}

// ---- the random sequences

int EnvInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

std::string OpName(const Command& c)
{
    const std::string text = Describe(c);
    return text.substr(0, text.find('('));
}

std::set<std::string> LeftOut()
{
    std::set<std::string> names;
    const char* value = std::getenv("CALCORA_MODEL_LEAVE_OUT");
    std::stringstream list(value ? value : "");
    for (std::string name; std::getline(list, name, ',');)
        names.insert(name);
    return names;
}

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    Start MakeStart()
    {
        Start start;
        const int parts = Between(2, 4);
        const int reference = Chance(90) ? Between(0, parts - 1) : -1;
        for (int p = 0; p < parts; ++p) {
            StartPart part{std::string(1, static_cast<char>('A' + p)), p == reference, {}};
            if (p == reference)
                part.name = "R";
            const int items = p == reference ? Between(2, 4) : Between(0, 3);
            for (int i = 0; i < items; ++i)
                part.items.push_back(p == reference ? Variable() : User());
            start.push_back(std::move(part));
        }
        if (reference >= 0 && Chance(20))
            AddChain(start, reference);
        return start;
    }

    // The first command: now and then "动态更新" switched off, as the user may have it.
    std::optional<Command> First()
    {
        if (Chance(50) && !leftOut_.count("Dynamic"))
            return Dynamic(0);
        return std::nullopt;
    }

    Command Next(const Glance& g)
    {
        std::vector<std::pair<int, Command>> choices;
        auto offer = [&](int weight, Command c) {
            if (!leftOut_.count(OpName(c)))
                choices.emplace_back(weight, std::move(c));
        };
        const int items = static_cast<int>(g.lines.size());
        if (g.part && g.itemsPage) {
            if (g.editorOpen) {
                offer(30, Type(Pick(kTyped)));
                offer(10, Back(Between(1, 3)));
                offer(6, End());
                offer(4, Undo());
                offer(3, Leave());
            }
            if (items > 0) {
                offer(16, Click(Between(0, items - 1)));
                offer(3, Rename(Between(0, items - 1), Pick(kNames)));
                offer(2, Locate(Between(0, items - 1), Chance(60) ? "L" : ""));
                offer(1, Unit(Between(0, items - 1), Chance(50) ? "m" : "m2"));
                offer(2, Delete(Between(0, items - 1)));
                offer(1, Cut(Between(0, items - 1)));
                offer(3, Copy(Between(0, items - 1), Between(1, 2)));
                offer(2, Copy(Between(0, items - 1), Between(3, 5)));
                offer(2, Sort(Between(0, 2)));
                for (int i = 0; i < items; ++i)
                    if (g.lines[static_cast<std::size_t>(i)] > 1)
                        offer(3, Split(i, Pick(kNames)));
            }
            offer(2, Insert(Pick(kNames)));
            offer(2, Append(Pick(kNames)));
            if (g.copiedItems == 1) {
                offer(2, Paste());
                offer(2, ReplaceJss());
                offer(1, AppendJss());
            }
            if (g.copiedItems > 0)
                offer(1, BlockPaste());
            offer(1, CopyImport(Between(0, 3)));
            offer(3, TotalsPage());
        }
        if (!g.itemsPage) {
            if (g.part) {
                offer(6, ItemsPage());
                offer(3, Merge());
            }
            offer(2, Export());
        }
        offer(8, Show(Between(0, std::max(0, g.nodes - 1))));
        if (g.part) {
            offer(2, CopyPart());
            offer(1, DeletePart());
            offer(2, SetReference());
            offer(1, MoveUp());
            offer(1, MoveDown());
        }
        if (g.nodes < 7) {
            if (g.copiedPart)
                offer(2, PastePart(Pick(kParts)));
            offer(1, AddPart(Pick(kParts)));
            offer(1, Import(Between(0, 2)));
            offer(1, TotalsPart(Between(0, 1)));
        }
        offer(1, WizardCommand());
        offer(1, Recalculate());
        offer(2, Save());
        offer(1, Reopen());
        offer(2, MainSave());
        offer(1, MainClose());
        offer(1, CalcMethod(Between(0, kDelimiterChoices - 1)));
        if (g.part)
            offer(1, PageSet(Between(0, 4)));
        offer(1, Print());
        offer(1, Dynamic(Between(0, 1)));
        int total = 0;
        for (const auto& [weight, command] : choices)
            total += weight;
        int pick = Between(0, total - 1);
        for (auto& [weight, command] : choices) {
            if (pick < weight)
                return command;
            pick -= weight;
        }
        return choices.back().second;
    }

    int Length() { return Between(20, 60); }

private:
    static inline const std::vector<std::string> kTyped = {
        "1", "2", "5", "0", "+", "*", "-", "+1", "*2", " ", "<a", "<b", "<d", "<e", "<h", "<u", ">", "17",
        "<c1", "<c9>", "[x]", "[", "]", "{", "}", "(", ")", "\"1\""};
    static inline const std::vector<std::string> kNames = {"a", "b", "d", "e", "h", "u", "x", "c2"};
    static inline const std::vector<std::string> kParts = {"P", "Q", "A"};

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(int percent) { return Between(0, 99) < percent; }
    const std::string& Pick(const std::vector<std::string>& from)
    {
        return from[static_cast<std::size_t>(Between(0, static_cast<int>(from.size()) - 1))];
    }
    std::string Ref()
    {
        static const std::vector<std::string> names = {"a", "b", "d", "e", "h"};
        return "<" + Pick(names) + ">";
    }
    std::string Long()
    {
        std::string text = Chance(50) ? Ref() : "1";
        while (text.size() < 40)
            text += "+1";
        return text;
    }
    std::string Expression()
    {
        switch (Between(0, 12)) {
        case 10: return "[" + Ref() + "]" + std::to_string(Between(1, 9)); // a comment by default
        case 11: return "{" + Ref() + "+" + std::to_string(Between(1, 9)) + "}*2"; // the first extra bracket
        case 12: return "(" + Ref() + "+1)*[w]" + Ref();
        case 0: return std::to_string(Between(0, 20));
        case 1: return Ref();
        case 2: return Ref() + "+" + std::to_string(Between(1, 9));
        case 3: return Ref() + "*" + Ref();
        case 4: return "";
        case 5: return Ref().substr(0, 2); // a variable not closed yet
        case 6: return std::to_string(Between(1, 9)) + "+"; // an operator still to be followed
        case 7: return Long();
        case 8: return Ref() + "*2";
        default: return std::to_string(Between(1, 9)) + "*" + std::to_string(Between(1, 9));
        }
    }
    // An item of the reference part: a variable, now and then a summary head.
    StartItem Variable()
    {
        static const std::vector<std::string> names = {"a", "b", "d", "e", "h"};
        if (Chance(15))
            return {Pick(names), "", "L"};
        return {Pick(names), Expression()};
    }
    // An item of another part, with a unit now and then so that the totals have rows to merge.
    StartItem User()
    {
        static const std::vector<std::string> names = {"u", "v", "w", "x"};
        if (Chance(10))
            return {Pick(names), "", "L"};
        return {Pick(names), Expression(), "", Chance(30) ? "m" : ""};
    }
    // A chain of 20 to 30 variables in the reference part, each but the first naming the one before, and a part
    // of 10 to 40 items naming them.
    void AddChain(Start& start, int reference)
    {
        const int length = Between(20, 30);
        auto name = [](int k) {
            std::string text = "c";
            text += std::to_string(k);
            return text;
        };
        auto named = [&](int k) {
            std::string text = "<";
            text += name(k);
            text += '>';
            return text;
        };
        std::vector<StartItem>& refs = start[static_cast<std::size_t>(reference)].items;
        refs.push_back({name(1), Chance(20) ? Ref() : std::to_string(Between(1, 5))});
        for (int k = 2; k <= length; ++k) {
            const std::string before = named(k - 1);
            switch (Between(0, 4)) {
            case 0: refs.push_back({name(k), before + "*2"}); break;
            case 1: refs.push_back({name(k), std::string("[") + name(k) + "]" + before + "+1"}); break;
            case 2: refs.push_back({name(k), std::string("{") + before + "+1}"}); break;
            default: refs.push_back({name(k), before + "+" + std::to_string(Between(1, 3))}); break;
            }
        }
        StartPart part{"C", false, {}};
        for (int i = Between(10, 40); i > 0; --i)
            part.items.push_back({"w", named(Between(1, length)) + "+" + std::to_string(Between(0, 3)), "",
                                  Chance(30) ? "m" : ""});
        start.push_back(std::move(part));
    }
    Command WizardCommand()
    {
        switch (Between(0, 3)) {
        case AppendToNames: return Wizard(AppendToNames, Chance(50) ? "x" : "e");
        case AppendToExpressions: return Wizard(AppendToExpressions, Chance(50) ? "+1" : "*2");
        case ReplaceInNames: return Wizard(ReplaceInNames, Chance(50) ? "d/e" : "a/d");
        default: return Wizard(ReplaceInExpressions, Chance(50) ? "<d/<e" : "<a/<d");
        }
    }

    std::mt19937 rng_;
    const std::set<std::string> leftOut_ = LeftOut();
};

struct Failing {
    unsigned seed = 0;
    Start start;
    Commands commands;
    Mismatch mismatch;
};

// Smaller sequences that fail the same comparison: commands dropped (in runs, then one by one), then items and
// parts of the start, as long as anything goes.
Failing Shrink(Failing f, int budget)
{
    auto stillFails = [&](const Start& start, const Commands& commands) {
        if (budget-- <= 0)
            return false;
        const Outcome o = RunSequence(start, commands);
        if (!o.Failed() || o.mismatch->check != f.mismatch.check)
            return false;
        f.start = start;
        f.commands.assign(commands.begin(), commands.begin() + o.at);
        f.mismatch = *o.mismatch;
        return true;
    };
    for (bool shrunk = true; shrunk && budget > 0;) {
        shrunk = false;
        for (std::size_t run = std::max<std::size_t>(1, f.commands.size() / 2); run >= 1; run /= 2) {
            for (std::size_t at = 0; at + run <= f.commands.size();) {
                Commands fewer = f.commands;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                            fewer.begin() + static_cast<std::ptrdiff_t>(at + run));
                if (stillFails(f.start, fewer))
                    shrunk = true;
                else
                    at += run;
            }
            if (run == 1)
                break;
        }
        for (std::size_t p = 0; p < f.start.size(); ++p) {
            for (std::size_t i = 0; i < f.start[p].items.size();) {
                Start smaller = f.start;
                smaller[p].items.erase(smaller[p].items.begin() + static_cast<std::ptrdiff_t>(i));
                if (stillFails(smaller, f.commands))
                    shrunk = true;
                else
                    ++i;
            }
        }
        for (std::size_t p = f.start.size(); p-- > 0;) {
            Start smaller = f.start;
            smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(p));
            if (stillFails(smaller, f.commands))
                shrunk = true;
        }
    }
    return f;
}

std::string Row(const Failing& f)
{
    return "{\"seed " + std::to_string(f.seed) + ": " + f.mismatch.check + "\",\n " + Describe(f.start) + ",\n " +
           Describe(f.commands) + "},\n// " + f.mismatch.detail;
}

// What tells two shrunk failures apart: the comparison that failed and the commands that got there.
std::string Kind(const Failing& f)
{
    std::set<std::string> ops;
    for (const Command& c : f.commands)
        ops.insert(OpName(c));
    std::string kind = f.mismatch.check + ":";
    for (const std::string& op : ops)
        kind += " " + op;
    return kind;
}

TEST(RecalculationModel, RandomCommandSequencesKeepEveryNumberCurrent)
{
    const bool asked = std::getenv("CALCORA_MODEL_RUNS") != nullptr;
    const int runs = EnvInt("CALCORA_MODEL_RUNS", 650);
    const unsigned first = static_cast<unsigned>(EnvInt("CALCORA_MODEL_SEED", 1));
    // Shrinking takes many runs: the default run shrinks the first few failures and only counts the others.
    const int shrinkAtMost = EnvInt("CALCORA_MODEL_SHRINK", asked ? runs : 3);
    std::map<std::string, Failing> kinds;
    std::vector<unsigned> failedSeeds;
    for (int k = 0; k < runs; ++k) {
        const unsigned seed = first + static_cast<unsigned>(k);
        Generator gen(seed);
        Failing f{seed, gen.MakeStart(), {}, {}};
        f.commands.reserve(64); // made once: its growth would move the sheet's objects (see Aside)
        std::optional<Mismatch> m;
        {
            Driver driver;
            m = driver.Open(f.start);
            if (const std::optional<Command> first = gen.First(); first && !m) {
                f.commands.push_back(*first);
                m = driver.Apply(f.commands.back());
            }
            for (int n = gen.Length(); !m && n > 0; --n) {
                f.commands.push_back(gen.Next(driver.See()));
                m = driver.Apply(f.commands.back());
            }
        }
        if (!m)
            continue;
        failedSeeds.push_back(seed);
        if (static_cast<int>(failedSeeds.size()) > shrinkAtMost)
            continue;
        f.mismatch = *m;
        std::cout << "[model] seed " << seed << " failed:\n" << Row(f) << std::endl;
        const Failing shrunk = Shrink(f, 600);
        const std::string kind = Kind(shrunk);
        std::cout << "[model] shrunk (" << kind << "):\n" << Row(shrunk) << std::endl;
        if (!kinds.count(kind) || kinds[kind].commands.size() > shrunk.commands.size())
            kinds[kind] = shrunk;
    }
    for (const auto& [kind, f] : kinds)
        ADD_FAILURE() << kind << "\n" << Row(f);
    std::string seeds;
    for (std::size_t i = 0; i < failedSeeds.size() && i < 20; ++i)
        seeds += " " + std::to_string(failedSeeds[i]);
    EXPECT_TRUE(failedSeeds.empty()) << failedSeeds.size() << " of " << runs << " sequences from seed " << first
                                     << " failed; the first at seeds" << seeds;
}

} // namespace
} // namespace sheet_test::recalc
