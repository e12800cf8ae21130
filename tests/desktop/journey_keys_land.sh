#!/usr/bin/env bash
# No typed key vanishes on the sheet: after the expression editor goes away the grid has the focus on the
# cell it stood on, and a key typed there opens that cell's editor with the caret at the end of its text.
# Back from the totals page no editor takes keys it was not opened for.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 按键
desk_type_items 甲 1 乙 2 丙 3

# The expression editor: Esc, PgUp, PgDn, Ctrl+S, 刷新, a wheel scroll and a context menu closed with Esc
# each hide it; the next key opens it again where it was.
desk_click_cell 5 2
desk_key End
desk_type '+1'
desk_key Escape
desk_type '+2'
desk_key Prior
desk_type '+3'
desk_key Next
desk_type '+4'
desk_key ctrl+s
desk_type '+5'
desk_button 刷新
desk_type '+6'
desk_move_screen $((DESK_X0 + 800)) $((DESK_Y0 + 300))
xdotool click 5 click 5
desk_settle
desk_type '+7'
desk_right_click_menu 800 150
desk_key Escape
desk_type '+8'
desk_save
desk_check_field 分部1 1 expr '1＋1＋2＋3＋4＋5＋6＋7＋8'

# Back from the totals page: the keys go on where they went before, never into the first item's name.
desk_click_cell 5 6
desk_key End
desk_type '+1'
desk_page 工程汇总/分部汇总
desk_page 工程量输入
desk_type '+2'
desk_click_cell 5 2
desk_save
desk_check_field 分部1 3 expr '3＋1＋2'
desk_check_field 分部1 1 name '甲'
desk_check "items" "$(desk_dump | grep -c '^item')" 3
