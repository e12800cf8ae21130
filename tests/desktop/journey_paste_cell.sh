#!/usr/bin/env bash
# Every key lands after a paste on a cell where no editor stood: Ctrl+V on an item's unit cell opens its list
# with the text pasted, and the next click on an expression, a name or a location opens its editor, which takes
# the first key typed. Ctrl+V on an expression opens its editor with the text pasted.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 单元粘贴
desk_type_items 甲 '1+2' 乙 3 丙 4 丁 5
desk_hold clipboard cm

# Item 1's unit pasted; a click on a quantity, then one on item 1's expression and 7 8 typed at once.
desk_click_cell 3 2
desk_key ctrl+v
desk_click_cell 4 4
desk_click_cell 5 2
desk_type 78
# Item 2's unit pasted; a click on item 3's name, typed on at once.
desk_click_cell 3 4
desk_key ctrl+v
desk_click_cell 2 6
desk_type xy
# Item 3's unit pasted and left by a click on item 4's location, typed into at once.
desk_click_cell 3 6
desk_key ctrl+v
desk_click_cell 1 8
desk_type A
# A paste on item 2's expression with no editor on it: the editor opens and takes it; typed on at once.
desk_hold clipboard '+9'
desk_click_cell 5 4
desk_key Escape
desk_key ctrl+v
desk_type 1
desk_save
desk_check_field 分部1 1 unit cm
desk_check_field 分部1 1 expr '1＋278'
desk_check_field 分部1 1 result 279.00
desk_check_field 分部1 2 unit cm
desk_check_field 分部1 2 expr '3＋91'
desk_check_field 分部1 3 name 丙xy
desk_check_field 分部1 3 unit cm
desk_check_field 分部1 4 location A
desk_check "items" "$(desk_dump | grep -c '^item')" 4
