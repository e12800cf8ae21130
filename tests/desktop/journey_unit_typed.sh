#!/usr/bin/env bash
# The unit cell stores what is typed: a key typed into a cell that shows a unit replaces it, Backspace
# deletes it, the list never completes what is typed, and the list of common units in 系统设置.ini gains
# only a unit typed that it lacks.
source "$(dirname "$0")/desktop_lib.sh"
desk_prepare_folder() { desk_write_gbk "$DESK_FOLDER/系统设置.ini" $'[常用单位]\r\n单位=米,m2,m3,吨,\r\n'; }
desk_start
desk_new_project 单位输入
desk_type_items 砖墙 '3*4' 圈梁 '5*6' 钢筋 '7'

desk_click_cell 3 2
desk_type m3
desk_key Return
desk_click_cell 3 2 # shows m3
desk_type m2
desk_key Return
desk_click_cell 3 4
desk_type m # m2 and m3 begin so
desk_key Return
desk_click_cell 3 6
desk_type m2
desk_key Return
desk_click_cell 3 6 # shows m2
desk_key BackSpace
desk_type kg
desk_key Return

desk_save
desk_check_field 分部1 1 unit m2
desk_check_field 分部1 2 unit m
desk_check_field 分部1 3 unit kg
desk_check "系统设置.ini [常用单位]" "$(iconv -f GBK -t UTF-8 "$DESK_FOLDER/系统设置.ini" | tr -d '\r' | grep '^单位=')" "单位=米,m2,m3,吨,kg,"
