#!/usr/bin/env bash
# The name editor stores what was typed before PgDn, PgUp, Up, Down, Ctrl+S and 刷新; Esc drops it. After
# each, what is typed next lands in the name, at its end.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 名称键
desk_type_items 甲 1 乙 2 丙 3

desk_click_cell 2 4
desk_key End
desk_type 'a'
desk_key Next
desk_type 'b'
desk_key Prior
desk_type 'c'
desk_key ctrl+s
desk_type 'd'
desk_button 刷新
desk_type 'e'
desk_key Escape
desk_type 'f'
desk_key Down
desk_key End
desk_type 'g'
desk_key Up
desk_save
desk_check_field 分部1 2 name '乙abcdf'
desk_check_field 分部1 3 name '丙g'

desk_check "items" "$(desk_dump | grep -c '^item')" 3
