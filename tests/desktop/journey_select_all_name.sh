#!/usr/bin/env bash
# Ctrl+A in the name editor selects the whole name, and the key pressed next acts on that selection as the
# editor's rules say: Right and End end it at the end, Home at the start, Left goes on to the location cell
# (the selection starts at the name's start), Shift+Right keeps it, Up and Down go to the name above or below,
# Esc closes the editor, Tab goes to the unit, and a click opens the cell clicked. What is typed next shows
# where the key left the caret; no key is lost to the grid under the editor.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 全选名称

items=()
for i in $(seq 13); do items+=("n$i" "$i"); done
desk_type_items "${items[@]}"

desk_select_all_then_keys 2
desk_click_cell 2 26
desk_key ctrl+a
desk_click_cell 5 26
desk_type +1
desk_save

desk_check_field 分部1 1 location x
desk_check_field 分部1 1 name n1
desk_check_field 分部1 2 name n2x
desk_check_field 分部1 3 name xn3
desk_check_field 分部1 4 name n4x
desk_check_field 分部1 5 location x
desk_check_field 分部1 5 name n5
desk_check_field 分部1 6 name x
desk_check_field 分部1 7 name n7
desk_check_field 分部1 8 name xn8
desk_check_field 分部1 9 name xn9
desk_check_field 分部1 10 name n10
desk_check_field 分部1 11 name n11x
desk_check_field 分部1 12 name n12
desk_check_field 分部1 12 unit x
desk_check_field 分部1 13 name n13
desk_check_field 分部1 13 expr '13＋1'
desk_check "items" "$(desk_dump | grep -c '^item')" 13
