#!/usr/bin/env bash
# Enter in the unit cell ends its edit and leaves the keyboard with the grid: keys typed next, without a
# click, go to the unit cell again, and the next click on an expression opens its editor. The unit typed is
# one of the list's (a list that dropped down at that Enter took the keys, then left the focus on a tool
# button).
source "$(dirname "$0")/desktop_lib.sh"
desk_prepare_folder() { desk_write_gbk "$DESK_FOLDER/系统设置.ini" $'[常用单位]\r\n单位=米,m2,m3,吨,\r\n'; }
desk_start
desk_new_project 单位回车
desk_type_items 砖墙 '3*4' 圈梁 '5*6'

desk_click_cell 3 2
desk_type m2
desk_key Return
desk_type m3
desk_key Return
desk_click_cell 5 4
desk_key End
desk_type '+1'
desk_key Escape
# Typed in the unit cell of the second item, with no Enter, before a click on the first item's expression.
desk_click_cell 3 4
desk_type m2
desk_click_cell 5 2
desk_key End
desk_type '+2'
desk_key Escape

desk_save
desk_check_field 分部1 1 unit m3
desk_check_field 分部1 2 unit m2
desk_check_field 分部1 1 expr '3×4＋2'
desk_check_field 分部1 2 expr '5×6＋1'
