#!/usr/bin/env bash
# The on-screen keyboard, the symbol panel and the palette "常用字符" type into the expression editor at its
# caret, as keys would: they never take the focus from the editor, and the editor stays open.
source "$(dirname "$0")/desktop_lib.sh"
desk_prepare_folder() { desk_write_gbk "$DESK_FOLDER/ConstChar.ini" $'[常用]\r\nChar=墙体,①,②\r\n'; }
desk_start
desk_new_project 键盘
desk_type_items 砖墙 '3*4'
desk_tab 虚拟键盘

# Expression editor open at the end of 3×4: "＋" and the digit "5" from the on-screen keyboard, then keys.
desk_click_cell 5 2
desk_key End
desk_keypad ＋
desk_keypad 5
desk_type '*2'
desk_key Return
desk_save
desk_expect_field 分部1 1 expr '3×4＋5×2'
desk_expect_field 分部1 1 result 22.00

# The caret at the start: the symbol "墙" and the palette's "墙体" go there, before the text.
desk_click_cell 5 2
desk_key Home
desk_symbol 墙
desk_button 常用字符
desk_palette_first

desk_key Return
desk_save
desk_expect_field 分部1 1 expr '墙墙体3×4＋5×2'
