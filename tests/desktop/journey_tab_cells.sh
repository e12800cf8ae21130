#!/usr/bin/env bash
# Tab and Shift+Tab walk an item's cells (部位, 定额编号/定额名称, 单位, 计算式) with their editors open, storing
# what was typed; Tab from the expression goes on to the next item. Up and Down in the unit cell go to the
# unit cell of the item above or below, past the note rows, and what is typed next lands there.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 跳格
desk_type_items 甲 1 乙 2 丙 3

desk_click_cell 1 4
desk_type 'L'
desk_key Tab
desk_type 'N'
desk_key Tab
desk_type 'm'
desk_key Tab
desk_type '+5'
desk_key shift+Tab
desk_type '2'
desk_key shift+Tab shift+Tab
desk_type 'R'
desk_key Tab
desk_key Tab Tab Tab
desk_type 'Q'
desk_key Return
desk_save
desk_check_field 分部1 2 location 'LR'
desk_check_field 分部1 2 name '乙N'
desk_check_field 分部1 2 unit 'm2'
desk_check_field 分部1 2 expr '2＋5'
desk_check_field 分部1 3 location 'Q'

# The unit cell: Down and Up move between the items' unit cells.
desk_click_cell 3 2
desk_type 't'
desk_key Down
desk_type 'x'
desk_key Down
desk_type 'k'
desk_key Up Up
desk_type 'g'
desk_key Return
desk_save
desk_check_field 分部1 1 unit 'tg'
desk_check_field 分部1 2 unit 'm2x'
desk_check_field 分部1 3 unit 'k'
desk_check "items" "$(desk_dump | grep -c '^item')" 3
