#!/usr/bin/env bash
# Tab, Shift+Tab or a click on a tool button leaves a cell editor as a click elsewhere does: what was typed
# is stored at once, so that the next save holds it.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 离开
desk_type_items 甲 1 乙 2

# The name editor: Tab, then save at once.
desk_click_cell 2 4
desk_key End
desk_type 'N'
desk_key Tab
desk_save
desk_check_field 分部1 2 name '乙N'

# The location editor: Tab; and Shift+Tab.
desk_click_cell 1 2
desk_type 'L1'
desk_key Tab
desk_save
desk_check_field 分部1 1 location 'L1'
desk_click_cell 1 4
desk_type 'L2'
desk_key shift+Tab
desk_save
desk_check_field 分部1 2 location 'L2'

# The expression editor: Tab; and a tool button.
desk_click_cell 5 2
desk_key End
desk_type '+5'
desk_key Tab
desk_save
desk_check_field 分部1 1 expr '1＋5'
desk_click_cell 5 4
desk_key End
desk_type '+7'
desk_button 刷新
desk_save
desk_check_field 分部1 2 expr '2＋7'
desk_check_field 分部1 2 result '9.00'
desk_check "items" "$(desk_dump | grep -c '^item')" 2
