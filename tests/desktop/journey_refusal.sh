#!/usr/bin/env bash
# After a cancelled or refused command, clicking an item's expression opens the editor on the stored text:
# what is typed next is added to it, never put in its place. One item per case, so that each case is seen.
# A message box is dismissed with Esc, which cancels a question and closes a refusal alike.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 拒绝
desk_type_items 楼板 '5*6*0.12' 圈梁 '2*3' 楼梯 '1*2' 台阶 '3*3'

# "删除" on the expression just clicked, no row selected in the number column, dismissed.
desk_click_cell 5 2
desk_button 删除
desk_answer '^禾岚提示$' Escape
desk_click_cell 5 2
desk_key End
desk_type '+1'
desk_key Return

# "删除" with the item's row selected in the number column, the question answered "取消".
desk_click_cell 0 4
desk_click_cell 5 4
desk_button 删除
desk_answer '^禾岚提示$' Escape
desk_click_cell 5 4
desk_key End
desk_type '+1'
desk_key Return

# "粘贴定额及计算式" refused: nothing has been copied.
desk_click_cell 5 6
desk_button 粘贴
desk_key Down Return
desk_answer '^禾岚提示$' Escape
desk_click_cell 5 6
desk_key End
desk_type '+2'
desk_key Return

# "替换计算式" (Ctrl+T) from the open expression editor refused: nothing has been copied.
desk_click_cell 5 8
desk_key ctrl+t
desk_answer '^禾岚提示$' Escape
desk_click_cell 5 8
desk_key End
desk_type '+1'
desk_key Return

desk_save
desk_check_field 分部1 1 expr '5×6×0.12＋1'
desk_check_field 分部1 1 result 4.60
desk_check_field 分部1 2 expr '2×3＋1'
desk_check_field 分部1 2 result 7.00
desk_check_field 分部1 3 expr '1×2＋2'
desk_check_field 分部1 4 expr '3×3＋1'
desk_check "items after the refusals" "$(desk_dump | grep -c '^item')" 4
