#pragma once
// A key typed into the sheet's expression editor as the window hands it on: the key goes down to the sheet with
// the character it types, the sheet changes the line, and the command ends as the window ends it.

#include "workspace/sheet/sheet_controller.h"

#include <string>

namespace benchsheet {

inline void TypeKey(sheet::TSheetController& c, char ch)
{
    c.Expression().JssKey(ch, 0, std::string(1, ch));
    c.CommandEnded();
}

inline void TypeBackspace(sheet::TSheetController& c)
{
    constexpr int kBackspace = 8;
    c.Expression().JssKey(kBackspace, 0, "");
    c.CommandEnded();
}

} // namespace benchsheet
