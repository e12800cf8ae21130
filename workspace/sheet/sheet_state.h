#pragma once
// What the parts of the calculation sheet share: the current, reference and copied part and the copied
// items, the positioning combo, the expression editor's live-result switch and the flags of a user action in
// progress. The item being edited is an EditedItem of its own, the in-place editors are the cell
// editors' (EditorsState) and the window's own switches and texts are in SheetWindowState. One instance per
// sheet, owned by TSheetController.
//
// Every part reads all of it; each field is written by one part alone, named beside it, and the others
// change it only through that part's operations.
//
// The model objects pointed at (CurPart, RefPart, LastNode) belong to the project or the tree; every path
// that frees or replaces them clears the pointers here (through the parts tree).

#include <memory>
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

struct SheetState {
    SheetState();
    ~SheetState();
    SheetState(const SheetState&) = delete;
    SheetState& operator=(const SheetState&) = delete;

    // ---- the parts and items the sheet works on
    TPartOb* CurPart = nullptr;           // written by PartsTree: the part its selection shows
    TPartOb* RefPart = nullptr;           // written by PartsTree: the part the variables are read from
    TMyTreeNode* LastNode = nullptr;      // written by PartsTree: the node last selected
    std::unique_ptr<TPartOb> CopiedPart;  // written by ItemClipboard: "复制分部"; none before the first copy
    std::unique_ptr<TGGList> CopiedItems; // written by ItemClipboard: "复制子目"; the list owns its items

    // The current part's items; none without a part or before its first item.
    TGGList* CurList() const;

    // ---- a user action in progress
    int BusyCount = 0;        // written by SheetLifecycle: actions the auto-save waits for
    int MouseX = 0;           // written by GridInput: the mouse's x in grid coordinates at the last press
    bool BlockMode = false;   // written by GridInput: Ctrl held, the grid selects ranges
    std::string SearchText;   // written by ItemSearch: the text the fuzzy search looks for
    SearchBoxState SearchBox; // written by ItemSearch (the window's combo changes it through ItemSearch)
    bool IsBusy() const { return BusyCount > 0; }

    // ---- switches of the expression editor
    bool DynamicUpdate = false; // written by ExpressionEditing: "动态更新"
};

} // namespace sheet
