// The item being edited on its own, without a sheet: each operation from an item's stored texts and a row and
// caret of the editor, then the texts, the editor's line, caret and row, and what the observers were told.
#include "workspace/sheet/edited_item.h"

#include "workspace/sheet/sheet_keys.h"

#include "core/globals/global_var.h"
#include "core/model/gg_list.h"
#include "core/model/gg_ob.h"
#include "core/model/register_model_classes.h"
#include "core/text/cp936.h"
#include "core/view/grid.h"
#include "core/view/virtual_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using cp936::gbk;
using sheet::EditChange;
using sheet::EditedItem;
using sheet::EditResult;
using sheet::KeyAction;

namespace {

// Rows given to SetRow are kBeRow plus a case's row, and Row() is read back minus kBeRow, so every
// case counts rows from the item's first expression row.
constexpr int kBeRow = 2; // the item's first expression row

// An observer that keeps every change it is told of, in order. The test checks only how many there
// were and the fields of the last one.
struct Recorder : sheet::EditedItemObserver {
    std::vector<EditChange> told;
    void ItemEdited(const EditChange& change) override { told.push_back(change); }
};

// One row of the table: the item's texts and the editor's row and caret before, the operation,
// then what the item, the editor and the observers hold after.
struct Case {
    const char* name;
    std::string jss;  // UTF-8
    std::string memo; // UTF-8, as the item stores it
    int row;          // the editor's row from the item's first expression row (-1 its first note row)
    // Passed to SetMemoOnly before the item is loaded.
    bool memoOnly;
    // The operation, given the item being edited and the editor's caret; what it gave.
    std::function<EditResult(EditedItem&, int caret)> op;
    int caret; // the editor's caret; -1 the end of its line
    EditResult result;
    std::string jssAfter, memoAfter, lineAfter; // UTF-8; lineAfter with "|" at the caret
    // Counted from kBeRow, as row is; 2 is the second expression line, because each expression
    // line sits below its own note row.
    int rowAfter;
    int told;      // changes the observers were told of
    int lineDelta; // of the last one
};

// Converts the item's code page 936 bytes to UTF-8, so they compare with the table's UTF-8
// literals.
std::string Utf8(const std::string& s) { return cp936::toUtf8Lossy(s); }

// Sends one key with its typed text converted to code page 936. The action is checked on the side,
// and the result is returned for the table to compare.
EditResult KeyOf(EditedItem& e, int key, unsigned shift, const char* typed, int caret, KeyAction expected)
{
    const sheet::KeyOutcome k = e.Key(key, shift, gbk(typed), caret, 0);
    EXPECT_EQ(k.action, expected);
    return k.result;
}

// Builds an operation that sends one key and expects the item to take it as an edit. Captures by
// value, so the lambda can be used after Cases() has returned.
auto Typed(int key, unsigned shift, const char* text)
{
    return [=](EditedItem& e, int caret) { return KeyOf(e, key, shift, text, caret, KeyAction::Edited); };
}

std::vector<Case> Cases()
{
    // Exactly one full line while CharsPerLine is 48, so one more byte wraps onto a second line.
    const std::string d48(48, '1');
    // The stored note of a one-line expression in these cases. A two-line expression's note is 94
    // blanks: 48 for the first line and 46 for the last.
    const std::string padded46(46, ' ');
    return {
        {"( closes itself, the caret between", "", padded46, 0, false, Typed(sheet::key::Digit9, view::ssShift, "("), 0,
         EditResult::Changed, "()", padded46, "(|)", 0, 1, 0},
        {"[ on an expression line gives the full-width pair", "2", padded46, 0, false,
         Typed(sheet::key::OemBracketOpen, 0, "["), -1, EditResult::Changed, "2［］", padded46, "2［|］", 0, 1, 0},
        {". after × gets a 0", "3×", padded46, 0, false, Typed(sheet::key::OemPeriod, 0, "."), -1, EditResult::Changed,
         "3×0.", padded46, "3×0.|", 0, 1, 0},
        {"+ folds to full width", "3", padded46, 0, false, Typed(sheet::key::OemPlus, view::ssShift, "+"), -1,
         EditResult::Changed, "3＋", padded46, "3＋|", 0, 1, 0},
        {"a 49th byte wraps to a new line and the editor follows", d48, padded46, 0, false, Typed('2', 0, "2"), -1,
         EditResult::Changed, d48 + "2", std::string(94, ' '), "2|", 2, 1, 1},
        {"Backspace at a wrapped line's start takes the character above", d48 + "2", std::string(94, ' '), 2, false,
         [](EditedItem& e, int caret) { return KeyOf(e, vk::Back, 0, "", caret, KeyAction::Edited); }, 0,
         EditResult::Changed, std::string(47, '1') + "2", padded46, std::string(47, '1') + "|2", 0, 1, -1},
        {"Delete at a full line's end takes the character below", d48 + "23", std::string(94, ' '), 0, false,
         [](EditedItem& e, int caret) { return KeyOf(e, vk::Delete, 0, "", caret, KeyAction::Edited); }, -1,
         EditResult::Changed, d48 + "3", std::string(94, ' '), d48 + "|", 0, 1, 0},
        {"Delete at the text's end changes nothing", "12", padded46, 0, false,
         [](EditedItem& e, int caret) { return KeyOf(e, vk::Delete, 0, "", caret, KeyAction::Edited); }, -1,
         EditResult::Unchanged, "12", padded46, "12|", 0, 0, 0},
        {"a note line kept at its length", "1", "注释" + padded46.substr(4), -1, true, Typed('A', 0, "a"), 0,
         EditResult::Changed, "1", "a注释" + std::string(41, ' '), "a|注释" + std::string(41, ' '), -1, 1, 0},
        {"the same line from the control is no change", "12", padded46, 0, false,
         [](EditedItem& e, int caret) { return e.Replace("12", caret); }, -1, EditResult::Unchanged, "12", padded46,
         "12|", 0, 0, 0},
        {"a pasted line folds without pairs", "", padded46, 0, false,
         [](EditedItem& e, int) { return e.Replace("(2+3", 4); }, 0, EditResult::Changed, "(2＋3", padded46, "(2＋3|",
         0, 1, 0},
        {"Home is the control's, and tells no one", "12", padded46, 0, false,
         [](EditedItem& e, int caret) { return KeyOf(e, vk::Home, 0, "", caret, KeyAction::None); }, -1,
         EditResult::Unchanged, "12", padded46, "12|", 0, 0, 0},
        {"the result into a note line keeps the editor where it is", "12", padded46, 0, false,
         [](EditedItem& e, int) { return e.SetNoteLine(0, "  12.00"); }, 1, EditResult::Changed, "12",
         "  12.00" + std::string(39, ' '), "1|2", 0, 1, 0},
    };
}

TEST(EditedItem, EachOperationLeavesTheTextsTheLineAndWhatWasTold)
{
    const int chars = CharsPerLine;
    // CharsPerLine is a global that decides where lines wrap. Every case assumes 48 bytes a line,
    // and the old value is put back at the end.
    CharsPerLine = 48;
    // Each case gets a fresh item, editor and recorder, so nothing carries over from one case to
    // the next.
    for (const Case& k : Cases()) {
        SCOPED_TRACE(k.name);
        TGGOb item;
        item.Jss = gbk(k.jss);
        item.Memo = gbk(k.memo);
        item.BeRow = kBeRow;
        EditedItem e;
        e.SetMemoOnly(k.memoOnly);
        e.Load(&item);
        e.SetRow(kBeRow + k.row);
        Recorder seen;
        // Added after loading and placing the row, so only what PlaceCaret and the operation cause
        // is recorded. The cases with told 0 show that placing the caret tells nothing.
        e.AddObserver(seen);
        // A caret of -1 becomes the byte length of the loaded line, e.g. 2 for "12".
        const int caret = k.caret < 0 ? static_cast<int>(e.EditLine().size()) : k.caret;
        e.PlaceCaret(caret);
        EXPECT_EQ(k.op(e, caret), k.result);
        EXPECT_EQ(Utf8(e.Jss()), k.jssAfter);
        EXPECT_EQ(Utf8(e.StoredMemo()), k.memoAfter);
        const std::string line = e.EditLine();
        // Splits the code page 936 line at the caret's byte offset before converting each half, so
        // "|" lands between characters: "2［］" with caret 3 reads "2［|］".
        EXPECT_EQ(Utf8(line.substr(0, static_cast<std::size_t>(e.Caret()))) + "|" +
                      Utf8(line.substr(static_cast<std::size_t>(e.Caret()))),
                  k.lineAfter);
        EXPECT_EQ(e.Row() - kBeRow, k.rowAfter);
        // An assert, so back() is never read when fewer changes were told than expected.
        ASSERT_EQ(static_cast<int>(seen.told.size()), k.told);
        if (k.told > 0) {
            EXPECT_TRUE(seen.told.back().texts);
            EXPECT_EQ(seen.told.back().lineDelta, k.lineDelta);
            // rowMoved must be true exactly when the editor ended on another row, as in the wrap
            // case, row 0 to 2 with lineDelta 1.
            EXPECT_EQ(seen.told.back().rowMoved, k.rowAfter != k.row);
        }
    }
    CharsPerLine = chars;
}

TEST(EditedItem, WithoutAnItemNothingIsWrittenAndNoOneIsTold)
{
    EditedItem e;
    Recorder seen;
    e.AddObserver(seen);
    // Without Load the editor has no item. Key and Replace report NoItem and change no text.
    EXPECT_EQ(e.Key('1', 0, "1", 0, 0).result, EditResult::NoItem);
    EXPECT_EQ(e.Replace("1", 1), EditResult::NoItem);
    EXPECT_TRUE(e.Jss().empty());
    EXPECT_TRUE(seen.told.empty());
}

// The refusal of a line past the deepest leaves the item being edited as it was.
TEST(EditedItem, AKeyThatWouldTakeTheCaretPastTheLastLineAllowedIsRefused)
{
    const int chars = CharsPerLine;
    CharsPerLine = 48;
    TGGOb item;
    item.Jss = std::string(48 * (EditedItem::kMaxLineIndex + 1), '1');
    item.BeRow = kBeRow;
    EditedItem e;
    e.Load(&item);
    // Each expression line takes two rows, a note row and an expression row, so line k is at
    // kBeRow + 2k. This puts the editor on the deepest allowed line.
    e.SetRow(kBeRow + 2 * EditedItem::kMaxLineIndex);
    Recorder seen;
    e.AddObserver(seen);
    // At caret 48 the typed byte wraps, and the caret would follow it onto a line past
    // kMaxLineIndex.
    EXPECT_EQ(e.Key('2', 0, "2", 48, 0).result, EditResult::TooManyLines);
    EXPECT_EQ(e.Jss(), item.Jss);
    EXPECT_EQ(e.Row(), kBeRow + 2 * EditedItem::kMaxLineIndex);
    EXPECT_TRUE(seen.told.empty());
    // At caret 47 the typed byte pushes the line's last byte onto a new line, but the caret stays
    // on its line. The refusal depends on where the caret goes, not on how many lines there are.
    EXPECT_EQ(e.Key('2', 0, "2", 47, 0).result, EditResult::Changed) << "a key that leaves the caret on the line";
    CharsPerLine = chars;
}

// The mark of being edited: one item of a list at a time, kept with the item as it is stored.
TEST(EditedItem, TheEditMarkMovesToOneItemOfTheListAndIsStoredWithIt)
{
    RegisterModelClasses();
    TGGList list;
    auto* one = new TGGOb;
    auto* two = new TGGOb;
    list.AddOb(one);
    list.AddOb(two);
    EditedItem e;
    // Marking two leaves one unmarked.
    e.MarkEdited(&list, two);
    EXPECT_FALSE(EditedItem::IsEdited(one));
    EXPECT_TRUE(EditedItem::IsEdited(two));
    TGGOb stranger;
    // Three calls that must change nothing: an item the list does not hold, a null item and a null
    // list.
    e.MarkEdited(&list, &stranger);
    e.MarkEdited(&list, nullptr);
    e.MarkEdited(nullptr, one);
    EXPECT_TRUE(EditedItem::IsEdited(two)) << "an item the list does not hold changes nothing";
    EXPECT_FALSE(EditedItem::IsEdited(&stranger));
    // CopySelf's copy carries the mark, so the mark lives in the item's own data, not in the list.
    const std::unique_ptr<TZqOb> stored{two->CopySelf()};
    EXPECT_TRUE(EditedItem::IsEdited(dynamic_cast<const TGGOb*>(stored.get()))) << "the mark goes where the item goes";
    // Marking another item takes the mark off the one that had it.
    e.MarkEdited(&list, one);
    EXPECT_TRUE(EditedItem::IsEdited(one));
    EXPECT_FALSE(EditedItem::IsEdited(two));
    // Clears the mark from every item of the list. IsEdited on null is false.
    e.UnmarkEdited(&list);
    EXPECT_FALSE(EditedItem::IsEdited(one));
    EXPECT_FALSE(EditedItem::IsEdited(two));
    EXPECT_FALSE(EditedItem::IsEdited(nullptr));
}

} // namespace
