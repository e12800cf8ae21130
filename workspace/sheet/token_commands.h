#pragma once
// The "套用" menu: each item's caption is a token with "..." where the editor's selection goes; choosing it
// wraps the selection of the active editor in the token's two halves ("平方(...)" on 3+4 gives 平方(3+4)).

#include "workspace/sheet/editors_state.h"
#include "workspace/sheet/sheet_part.h"
#include "workspace/sheet/token_text.h"

#include <optional>
#include <string>

namespace sheet {

class CellEditors;
class ExpressionEditing;

class TokenCommands : public SheetPart {
public:
    TokenCommands(CellEditors& cells, ExpressionEditing& expression, const EditorsState& editors, SheetState& state)
        : SheetPart(state), cells_(cells), expression_(expression), Ed(editors)
    {
    }

    // Puts left before and right after the editor's selection, or both at its caret when nothing is
    // selected; the caret ends before right. Then the editor's change handling runs once.
    void AddToken(const std::string& left, const std::string& right, EditorId editor);
    // A token item chosen (caption in code page 936); `active` is the editor that is the sheet's active
    // control, none when another control (the grid) is.
    void actAddTokenExecute(const std::string& caption, std::optional<EditorId> active);

private:
    CellEditors& cells_;
    ExpressionEditing& expression_;
    const EditorsState& Ed; // the in-place editors, read only (the cell editors change them)
};

} // namespace sheet
