#!/usr/bin/env bash
# A location typed on a row that holds no item makes an unnamed item there to keep it: in an empty part, and
# on the row below the last item; the name typed next goes to that item. On a note row it is dropped.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 部位

# An empty part: the location, then Esc.
desk_select_part 1
desk_click_cell 1 2
desk_type 'B区'
desk_key Escape

# Below the last item of a part: the location, Enter on to the name cell of the new item, its name.
desk_select_part 2
desk_type_items 甲 1
desk_click_cell 1 4
desk_type 'C区'
desk_key Return
desk_type '乙'
desk_key Return
desk_type '2'
desk_key Escape

# A note row without an item: the text goes, no item comes.
desk_select_part 3
desk_click_cell 1 1
desk_type '丢'
desk_key Return Escape

desk_save
desk_check "分部1" "$(desk_item 分部1 1 | cut -d'|' -f2,3)" 'B区|'
desk_check_field 分部2 1 name '甲'
desk_check_field 分部2 1 location ''
desk_check_field 分部2 2 location 'C区'
desk_check_field 分部2 2 name '乙'
desk_check_field 分部2 2 expr '2'
desk_check "items" "$(desk_dump | grep -c '^item')" 3
