#!/usr/bin/env bash
# Up and Down in a cell editor move the editor one line (the expression and note editor) or one item (the
# name and location editors), and what is typed next lands where the editor now stands; the arrows of the
# on-screen keyboard do the same. Nothing typed after an arrow goes astray; Left and Right cross a line's ends.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 方向键
desk_type_items 甲 1 乙 2 丙 3

# Expression editor: Down from item 1's expression to item 2's note line, then to its expression; Up twice
# back to item 1's expression. The caret keeps its place, as far as the line reaches.
desk_click_cell 5 2
desk_key End
desk_key Down Home
desk_type 'n2'
desk_key Down
desk_type '+9'
desk_key Up Up
desk_type '*3'
# Four lines down, over item 2 to item 3's expression.
desk_key Down Down Down Down End
desk_type '+4'
desk_key Escape

# The on-screen keyboard's arrows: from item 3's expression up to item 2's.
desk_tab 虚拟键盘
desk_click_cell 5 6
desk_key End
desk_keypad ↑
desk_keypad ↑
desk_key End
desk_type '+5'
desk_key Escape

# Name editor: what was typed before Down is stored; after it the keys go to item 2's name.
desk_click_cell 2 2
desk_key End
desk_type 'x'
desk_key Down End
desk_type '二'
desk_key Return
desk_key Escape

# Location editor: Down stores item 1's location and goes on to item 2's; Up comes back to item 1's.
desk_click_cell 1 2
desk_type '一层'
desk_key Down
desk_type '二层'
desk_key Up End
desk_type '东'
desk_key Return
desk_key Escape

# Right at the end of item 1's expression goes to the start of item 2's note line; Home, then Left goes back
# to the end of item 1's expression, where the caret stays.
desk_click_cell 5 2
desk_key End Right
desk_type 'r'
desk_key Home Left
desk_type '-1'
desk_key Escape

desk_save
desk_check_field 分部1 1 expr '1×3－1'
desk_check_field 分部1 1 name '甲x'
desk_check_field 分部1 1 location '一层东'
desk_check_field 分部1 2 expr '2＋9＋5'
desk_check_field 分部1 2 note 'rn2'
desk_check_field 分部1 2 name '乙二'
desk_check_field 分部1 2 location '二层'
desk_check_field 分部1 3 expr '3＋4'
desk_check "items" "$(desk_dump | grep -c '^item')" 3
