#!/usr/bin/env bash
# Ctrl+A in the location editor selects the whole location, and the key pressed next acts on that selection:
# Left and Home end it at the start, Right and End at the end, Shift+Left leaves the last character out of
# it, Shift+Right keeps it, Up and Down go to the location above or below, Esc and Tab go on to the name,
# and a click opens the cell clicked. What is typed next shows where the key left the caret; no key is lost
# to the grid under the editor. Ctrl+A in the expression editor selects its line, and a click after it opens
# the cell clicked.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 全选部位

items=()
for i in $(seq 14); do items+=("m$i" "$i"); done
desk_type_items "${items[@]}"
# Locations L1..L13, each stored as Down goes on to the next.
desk_click_cell 1 2
for i in $(seq 13); do
  desk_type "L$i"
  desk_key Down
done
desk_key Escape

desk_select_all_then_keys 1
desk_click_cell 1 26
desk_key ctrl+a
desk_click_cell 2 26
desk_type x
desk_key Return
# The expression editor, then a click on a name and Ctrl+A there.
desk_click_cell 5 28
desk_key ctrl+a
desk_type 7
desk_click_cell 2 28
desk_key ctrl+a
desk_type r
desk_key Return
desk_save

desk_check_field 分部1 1 location xL1
desk_check_field 分部1 2 location L2x
desk_check_field 分部1 3 location xL3
desk_check_field 分部1 4 location L4x
desk_check_field 分部1 5 location x5
desk_check_field 分部1 6 location x
desk_check_field 分部1 7 location L7
desk_check_field 分部1 8 location xL8
desk_check_field 分部1 9 location xL9
desk_check_field 分部1 10 location L10
desk_check_field 分部1 11 location L11
desk_check_field 分部1 11 name xm11
desk_check_field 分部1 12 location L12
desk_check_field 分部1 12 name m12x
desk_check_field 分部1 13 location L13
desk_check_field 分部1 13 name m13x
desk_check_field 分部1 14 location ''
desk_check_field 分部1 14 expr 7
desk_check_field 分部1 14 name r
desk_check "items" "$(desk_dump | grep -c '^item')" 14
