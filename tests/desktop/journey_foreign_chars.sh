#!/usr/bin/env bash
# A character the project file cannot hold (an emoji, a Thai letter) never enters the item grid's editors: a
# paste, a drop or a typed key leaves it out and keeps the rest, the editor shows what it will store, and the
# file holds that, never a "?" in its place. The name, left by a click on another cell; the expression (its
# quantity follows); a note line; a location; the unit; a name typed into. Ctrl+Z after such a paste goes back
# to the text before it.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 外字
desk_type_items i4 '3+1' b 2 c 5

# Item 1's name: Ctrl+V at its end, then a click on item 2's expression leaves the editor.
desk_hold clipboard 'x😀y'
desk_click_cell 2 2
desk_key End ctrl+v
desk_click_cell 5 4
desk_key Escape

# Item 1's expression: Ctrl+V at its end, Ctrl+Z back to "3＋1", Ctrl+V again, Return.
desk_hold clipboard '😀2ก'
desk_click_cell 5 2
desk_key End ctrl+v ctrl+z ctrl+v Return Escape

# Item 2's note line, by Ctrl+V.
desk_hold clipboard '甲😀乙'
desk_click_cell 5 3
desk_key ctrl+v Return Escape

# Item 2's location: typed, then the middle button pastes the selection behind it.
desk_hold selection 'ก区'
desk_click_cell 1 4
desk_type A
desk_middle_click $((DESK_GRID_COL_X[1] + 50)) "$(desk_cell_xy 1 4 | cut -d' ' -f2)"
desk_key Return Escape

# Item 1's unit: its editor opened by a typed key, then Ctrl+V.
desk_hold clipboard '😀3'
desk_click_cell 3 2
desk_type m
desk_key ctrl+v Return

# Item 3's name: an emoji typed between two letters, Tab on to the next cell.
desk_click_cell 2 6
desk_key End
desk_type 'z😀w'
desk_key Tab Escape

desk_save
desk_check_field 分部1 1 name 'i4xy'
desk_check_field 分部1 1 expr '3＋12'
desk_check_field 分部1 1 result 15.00
desk_check_field 分部1 2 note '甲乙'
desk_check_field 分部1 2 location 'A区'
desk_check_field 分部1 1 unit 'm3'
desk_check_field 分部1 3 name 'czw'
desk_check "fields with a \"?\"" "$(desk_dump | grep -c '?')" 0
desk_check "items" "$(desk_dump | grep -c '^item')" 3
