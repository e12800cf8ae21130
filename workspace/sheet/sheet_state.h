#pragma once
// What the parts of the calculation sheet share: the current, reference and copied part and the copied
// items, the positioning combo, the expression editor's live-result switch and the flags of a user action in
// progress. The item being edited is an EditedItem of its own, the in-place editors are the cell
// editors' (EditorsState) and the window's own switches and texts are in SheetWindowState. One instance per
// sheet, owned by TSheetController.
//
// Every part reads all of it; each field is written by one part alone, named in its type (OwnedBy), and the
// others change it only through that part's operations.
//
// The model objects pointed at (CurPart, RefPart, LastNode) belong to the project or the tree; every path
// that frees or replaces them clears the pointers here (through the parts tree).

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <string>
#include <vector>

class TMyTreeNode;
class TPartOb;
class TGGList;

namespace sheet {

// Where the fuzzy search takes its text from and where it starts.
enum class SearchTextSource { FromBox, Saved };        // anew from the combo, or the saved SearchText
enum class SearchStart { FirstEntry, AfterSelected };   // from the list's top, or after its selected entry

// The positioning combo "项目定位：" as the window shows it. Its list is made when the combo gets the focus
// (and by the totals page's jump) and is not kept in step with later item changes.
struct SearchBoxState {
    std::vector<std::string> entries; // per item: its 1-based position, "－" and its name (code page 936)
    int selected = -1;
    std::string text;                 // the combo's edit text
    SearchTextSource source = SearchTextSource::FromBox;
    SearchStart start = SearchStart::FirstEntry;
};

class ExpressionEditing;
class GridInput;
class ItemClipboard;
class ItemSearch;
class PartsTree;
class SheetLifecycle;

// A field of the shared state that every part reads and only its owner writes: the owner's operations are the
// way the others change it.
template <typename T, typename Owner>
class OwnedBy {
public:
    OwnedBy() = default;
    OwnedBy(const OwnedBy&) = delete;
    OwnedBy& operator=(const OwnedBy&) = delete;

    operator const T&() const { return value_; }
    const T& value() const { return value_; }
    // The pointee of a pointer field (as the pointer is), the members of any other.
    auto operator->() const
    {
        if constexpr (std::is_pointer_v<T>)
            return value_;
        else if constexpr (requires(const T& p) { p.get(); })
            return value_.get();
        else
            return &value_;
    }

    friend bool operator==(const OwnedBy& field, const T& other) { return field.value_ == other; }
    friend bool operator==(const OwnedBy& field, std::nullptr_t)
        requires requires(const T& p) { p.get(); }
    {
        return field.value_ == nullptr;
    }

    // An owning pointer field as its pointer: what it holds, if anything.
    auto get() const
        requires requires(const T& p) { p.get(); }
    {
        return value_.get();
    }
    explicit operator bool() const
        requires requires(const T& p) { p.get(); }
    {
        return value_ != nullptr;
    }
    auto& operator*() const
        requires requires(const T& p) { p.get(); }
    {
        return *value_;
    }

private:
    friend Owner;
    OwnedBy& operator=(T value)
    {
        value_ = std::move(value);
        return *this;
    }
    T& Own() { return value_; }

    T value_{};
};

struct SheetState {
    SheetState();
    ~SheetState();
    SheetState(const SheetState&) = delete;
    SheetState& operator=(const SheetState&) = delete;

    // ---- the parts and items the sheet works on
    OwnedBy<TPartOb*, PartsTree> CurPart;          // the part the tree's selection shows
    OwnedBy<TPartOb*, PartsTree> RefPart;          // the part the variables are read from
    OwnedBy<TMyTreeNode*, PartsTree> LastNode;     // the node last selected
    OwnedBy<std::unique_ptr<TPartOb>, ItemClipboard> CopiedPart;  // "复制分部"; none before the first copy
    OwnedBy<std::unique_ptr<TGGList>, ItemClipboard> CopiedItems; // "复制子目"; the list owns its items

    // The current part's items; none without a part or before its first item.
    TGGList* CurList() const;

    // ---- a user action in progress
    OwnedBy<int, SheetLifecycle> BusyCount;        // actions the auto-save waits for
    OwnedBy<int, GridInput> MouseX;                // the mouse's x in grid coordinates at the last press
    OwnedBy<bool, GridInput> BlockMode;            // Ctrl held, the grid selects ranges
    OwnedBy<std::string, ItemSearch> SearchText;   // the text the fuzzy search looks for
    OwnedBy<SearchBoxState, ItemSearch> SearchBox; // the window's combo changes it through ItemSearch
    bool IsBusy() const { return BusyCount > 0; }

    // ---- switches of the expression editor
    OwnedBy<bool, ExpressionEditing> DynamicUpdate; // "动态更新"
};

} // namespace sheet
