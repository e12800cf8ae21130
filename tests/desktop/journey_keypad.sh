#!/usr/bin/env bash
# The on-screen keyboard, the symbol panel and the palette "常用字符" type into the expression editor at its
# caret, as keys would: they never take the focus from the editor, and the editor stays open.
source "$(dirname "$0")/desktop_lib.sh"
desk_prepare_folder() { desk_write_gbk "$DESK_FOLDER/ConstChar.ini" $'[常用]\r\nChar=墙体,①,②\r\n'; }
desk_start
desk_new_project 键盘
desk_type_items 砖墙 '3*4' 圈梁 '5*6'
desk_tab 虚拟键盘

# Expression editor open at the end of 3×4: "＋" and the digit "5" from the on-screen keyboard, then keys.
desk_click_cell 5 2
desk_key End
desk_keypad ＋
desk_keypad 5
desk_type '*2'
desk_key Return

# The palette open, the caret at the start of 5×6: the symbol "墙" and the palette's "墙体" go there.
desk_button 常用字符
desk_wait_window '^常用字符$' 10 >/dev/null
desk_click_cell 5 4
desk_key Home
desk_symbol 墙
desk_palette_first
desk_key Return

desk_save
desk_check_field 分部1 1 expr '3×4＋5×2'
desk_check_field 分部1 1 result 22.00
desk_check_field 分部1 2 expr '墙墙体5×6'
desk_check "items" "$(desk_dump | grep -c '^item')" 2
