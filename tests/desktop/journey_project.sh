#!/usr/bin/env bash
# A first project: a new project from the ledger; items typed into two parts as a user does, by clicking a cell
# and by walking on with Enter (location -> name -> expression -> the next item's name); a unit chosen in the
# unit cell; one expression long enough to wrap onto a second line. Saved, and read back from the file.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 住宅楼

# 分部1 is selected when the sheet opens. Item 1: its name typed into the empty first row, Enter to the expression.
desk_click_cell 2 2
desk_type 砖基础
desk_key Return
desk_type '24.5*0.365*1.2'
# Enter leaves the expression for the next item's name cell.
desk_key Return
desk_type 圈梁
desk_key Return
long='3.6*2*0.24*0.18+4.2*2*0.24*0.18+6.0*2*0.24*0.18+3.3*2*0.24*0.18+2.7*0.24*0.18'
desk_type "$long"
desk_key Return
# Location and unit of item 1; Enter in the location goes on to the name cell, Esc leaves it.
desk_click_cell 1 2
desk_type ①轴
desk_key Return
desk_key Escape
desk_click_cell 3 2
desk_type m3
desk_key Return

# 分部2: an item made by clicking its cells.
desk_select_part 2
desk_click_cell 2 2
desk_type 地面垫层
desk_key Return
desk_click_cell 5 2
desk_type '5*6*0.1'
desk_key Return
desk_click_cell 3 2
desk_type m2
desk_key Return

desk_save
desk_expect_field 分部1 1 location ①轴
desk_expect_field 分部1 1 name 砖基础
desk_expect_field 分部1 1 unit m3
desk_expect_field 分部1 1 expr '24.5×0.365×1.2'
desk_expect_field 分部1 1 result 10.73
desk_expect_field 分部1 2 name 圈梁
desk_expect_field 分部1 2 expr '3.6×2×0.24×0.18＋4.2×2×0.24×0.18＋6.0×2×0.24×0.18＋3.3×2×0.24×0.18＋2.7×0.24×0.18'
desk_expect_field 分部1 2 result 1.59
desk_expect_field 分部2 1 name 地面垫层
desk_expect_field 分部2 1 unit m2
desk_expect_field 分部2 1 expr '5×6×0.1'
desk_expect_field 分部2 1 result 3.00
desk_expect "items of 分部1" "$(desk_dump | awk '/^part/ { p = $2 } /^item/ && p == "分部1"' | wc -l)" 2

# Back in 分部1 the long expression shows on two lines (rows 4 and 6), so the next item's name goes on row 8.
desk_select_part 1
desk_check_screen "second line of 圈梁's expression shown" yes desk_cell_has_text 5 6
desk_check_screen "no third line" no desk_cell_has_text 5 8
desk_click_cell 2 8
desk_type 楼板
desk_key Return
desk_type '3.3*6'
desk_key Return
desk_save
desk_expect_field 分部1 3 name 楼板
desk_expect_field 分部1 3 expr '3.3×6'
