#!/usr/bin/env bash
# The rows selected in the number column are the rows the grid shows as selected, belong to the part shown,
# and are what "剪切" and "删除" act on; changing the part or "刷新" clears them.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 选择
desk_select_part 3
desk_type_items 楼板 '3' 圈梁 '4'
desk_select_part 1
desk_type_items 砖墙 '1' 抹灰 '2'

# 分部1: item 1 selected in the number column and copied.
desk_click_cell 0 2
desk_check_screen "分部1 row 2 shown selected" yes desk_row_highlighted 2
desk_button 复制

# 分部3 shows no selection; its item 2 is selected and cut: only that item goes.
desk_select_part 3
desk_check_screen "分部3 row 2 shown selected after changing part" no desk_row_highlighted 2
desk_click_cell 0 4
desk_check_screen "分部3 row 4 shown selected" yes desk_row_highlighted 4
desk_check_screen "分部3 row 2 shown selected" no desk_row_highlighted 2
desk_button 剪切
desk_save
desk_check "分部3 items after cutting 圈梁" "$(desk_field 分部3 1 name) $(desk_field 分部3 2 name)" '楼板 '
desk_check "分部1 items after cutting in 分部3" "$(desk_field 分部1 1 name) $(desk_field 分部1 2 name)" '砖墙 抹灰'

# 分部1: a selection cleared by "刷新"; then only the row selected afterwards is deleted.
desk_select_part 1
desk_click_cell 0 2
desk_button 刷新
desk_check_screen "分部1 row 2 shown selected after 刷新" no desk_row_highlighted 2
desk_click_cell 0 4
desk_button 删除
desk_answer '^禾岚提示$' Return
desk_save
desk_check "分部1 items after deleting 抹灰" "$(desk_field 分部1 1 name) $(desk_field 分部1 2 name)" '砖墙 '
