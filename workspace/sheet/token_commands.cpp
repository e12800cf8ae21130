/*
 * Routes a chosen token caption into the active editor: it splits at "...", wraps the selection,
 * then reruns the expression editor's change handling.
 */
#include "workspace/sheet/token_commands.h"

#include "workspace/sheet/cell_editors.h"
#include "workspace/sheet/expression_editing.h"

namespace sheet {

void TokenCommands::AddToken(const std::string& left, const std::string& right, EditorId editor)
{
    // A hidden editor ignores the token.
    if (!Ed.Editor(editor).visible)
        return;
    cells_.Wrap(editor, left, right);
    if (editor == EditorId::Jss)
        expression_.JssEdtChange();
}

void TokenCommands::actAddTokenExecute(const std::string& caption, std::optional<EditorId> active)
{
    std::string left, right;
    if (!active || !SplitToken(caption, left, right))
        return;
    AddToken(left, right, *active);
}

} // namespace sheet
