#pragma once
// The item being edited, and the one place its edit lives: the item's expression and note as the user edits
// them, both wrapped into the lines the grid shows (once per change), the row being edited and the caret on its
// line. Its operations are the editor's key rules: the closing half of a pair, the "0" before a point, the folding
// of typed operators, a note line kept at its length, Backspace and Delete across line ends, the line limit, and
// the moves from one line to the next. Free of widgets and of the grid: the editor reports what the user did to
// its line (a key, or a text the control changed itself) with its caret; each change is told once to the
// observers, which store the item, show its rows and put the editor on the line.
//
// Texts are code page 936; positions and lengths count bytes.

#include "core/text/one_line.h"

#include <string>
#include <vector>

class TGGOb;
class TGGList;

namespace sheet {

// The lines of the expression or of the note.
enum class TextKind { Expression, Note };

// What one change did; observers get it once, after the item being edited holds the new state.
struct EditChange {
    bool texts = false;   // the expression or the note changed
    int lineDelta = 0;    // expression lines added (or removed, below 0)
    bool rowMoved = false; // the row being edited is another one
    bool caretPlaced = false; // the editor's row and caret are to show where the change left them
    // The edit control made the change itself (a paste, an input method, its undo): what the rules changed on top
    // of it belongs to the control's same step.
    bool byControl = false;
};

class EditedItemObserver {
public:
    virtual void ItemEdited(const EditChange& change) = 0;

protected:
    ~EditedItemObserver() = default;
};

// What the item being edited did with an operation.
enum class EditResult {
    Changed,     // the texts changed and the observers were told
    Unchanged,   // nothing to do
    NoItem,      // there is no item to write into
    TooManyLines // refused: the caret would stand more than kMaxLineIndex lines down
};

// What a key asks of the sheet beyond the line it edits.
enum class KeyAction {
    None,       // not taken: the edit control handles the key (a caret move on the line, a shortcut)
    Edited,     // taken: the line changed (or the change was refused, as the EditResult says)
    Leave,      // Enter: the editor closes and the next item's name follows
    Close,      // Esc, PgUp, PgDn: the editor closes, the grid keeps the cell
    LineUp,     // the editor moves a line up; the caret at the end of the line there when caretToEnd
    LineDown,   // the editor moves a line down; the caret at the start of the line there when caretToStart
};

struct KeyOutcome {
    KeyAction action = KeyAction::None;
    EditResult result = EditResult::Unchanged;
    bool caretToEnd = false;
    bool caretToStart = false;
};

class EditedItem {
public:
    // The deepest line the caret may stand on.
    static constexpr int kMaxLineIndex = 500;

    EditedItem() = default;
    EditedItem(const EditedItem&) = delete;
    EditedItem& operator=(const EditedItem&) = delete;

    // Told in the order they were added.
    void AddObserver(EditedItemObserver& observer) { observers_.push_back(&observer); }

    // ---- the item
    // The item becomes the one edited, with its texts as stored; none empties the texts. Not a change.
    void Load(TGGOb* item);
    // The item's texts read again, after a command changed them; not a change.
    void Reload() { Load(item_); }
    TGGOb* Item() const { return item_; }
    const std::string& Jss() const { return jss_; }
    // The note as the lines hold it, and as the item keeps it (padded to pair with the expression's lines).
    const std::string& Memo() const { return memo_; }
    std::string StoredMemo() const;
    const std::vector<std::string>& Lines(TextKind kind) const
    {
        return kind == TextKind::Expression ? jssLines_ : memoLines_;
    }
    // Line k of the expression or note, empty past the last.
    const std::string& Line(TextKind kind, int k) const;
    // The bytes of lines 0 to k-1.
    int LengthBefore(TextKind kind, int k) const;

    // ---- the mark of being edited, which each item keeps and the project file stores with it; only this writes it
    // The item becomes the one of the list being edited: the mark leaves every other item of the list. An item
    // the list does not hold changes nothing.
    void MarkEdited(TGGList* list, const TGGOb* item);
    // No item of the list is being edited.
    void UnmarkEdited(TGGList* list);
    // Whether the item is being edited: its quantity cell keeps what the editor shows.
    static bool IsEdited(const TGGOb* item);

    // ---- the row being edited, of any editor
    int Row() const { return row_; }
    void SetRow(int row) { row_ = row; }
    bool OnNoteRow() const { return row_ % 2 == 1; }
    TextKind Kind() const { return OnNoteRow() ? TextKind::Note : TextKind::Expression; }
    // The line of the item that the row shows (0 without an item).
    int LineIndex() const;
    // The editor's line as the item being edited holds it, and its caret there.
    const std::string& EditLine() const { return Line(Kind(), LineIndex()); }
    int Caret() const { return caret_; }

    // ---- switches that the key rules read
    // A note line keeps its length ("说明分行处理"); the expression editor's switch sets it.
    bool MemoOnly() const { return memoOnly_; }
    void SetMemoOnly(bool on) { memoOnly_ = on; }

    // ---- operations on the line being edited; `caret` and `selLength` are the editor's as the user left them
    // A key going down with the text it types (empty for a key that types nothing).
    KeyOutcome Key(int key, unsigned shift, const std::string& typed, int caret, int selLength);
    // The edit control changed the line itself (a paste, an input method, undo): the line is now `changed`. What
    // came in loses its line breaks and other control characters as Breaks() says.
    EditResult Replace(const std::string& changed, int caret);
    // A text put over the selection, as a typed text is but with no key rules (a symbol, a reference); cleaned as
    // Replace cleans.
    EditResult Insert(const std::string& text, int caret, int selLength);
    // What a line break that comes into the line being edited becomes: nothing in an expression, a blank in a note.
    oneline::Breaks Breaks() const;
    // Line k of the note becomes `line` (the result written into the note); the caret stays where it is.
    EditResult SetNoteLine(int k, const std::string& line);
    // The caret placed on the editor's line (after a line move).
    void PlaceCaret(int caret) { caret_ = caret; }

private:
    // The line being edited becomes `line` with the caret at `caret`; `keptLength` is the length a note line
    // keeps with MemoOnly.
    EditResult Apply(std::string line, int caret, int keptLength);
    // Backspace or Delete at the caret: the character before or after it, across the end of a line.
    EditResult Erase(bool forward, int caret, int selLength);
    // The whole text with line k replaced.
    std::string Joined(TextKind kind, int k, const std::string& line) const;
    // Takes the new texts, fits the note to the expression and wraps what changed; with `place` the editor's row
    // and caret go to byte `offset` of the kind being edited, refused when that stands too deep. The observers are
    // told by the operation that called it (Told).
    EditResult Commit(std::string jss, std::string memo, TextKind kind, int offset, bool place);
    // The observers told of the change the last commit made, when it made one; each public operation ends here.
    EditResult Told(EditResult result)
    {
        if (result == EditResult::Changed)
            for (EditedItemObserver* observer : observers_)
                observer->ItemEdited(change_);
        return result;
    }

    TGGOb* item_ = nullptr;
    bool memoOnly_ = false;
    std::string jss_;
    std::string memo_;
    std::vector<std::string> jssLines_;
    std::vector<std::string> memoLines_;
    int row_ = 1;
    int caret_ = 0;
    bool atLineStart_ = false;
    EditChange change_; // what the last commit changed
    std::vector<EditedItemObserver*> observers_;
};

} // namespace sheet
