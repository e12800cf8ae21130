#!/usr/bin/env bash
# A sort that keeps the reference part's order leaves a variable in a cycle failed. In the reference part
# 分部3, e = <e>+7 (a cycle of its own: 0, failed) and f = 3; in 分部4, u = <e>+1 says 0, failed; in 分部2,
# w = <e>+<f> says 0, failed too. The project is closed and opened again; 分部3 is sorted with 排序 (e and f
# are in order already); u's last character typed again still gives 0 in the failed colour, and Ctrl+S saves
# 0, failed, for u and for w in 分部2, which was not shown since the project opened. 升序排序 from the grid's
# context menu, keeping the order too, the same.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 排序工程

# 分部3 selected, then its context menu: "重命名", "设为引用分部", ...
desk_select_part 3
desk_right_click_menu "$DESK_TREE_X" $((DESK_TREE_PROJECT_Y + 20 * 3))
desk_key Down Down Return
desk_click_cell 2 2
desk_type e
desk_key Return
# "<" brings its ">" along; End steps over it.
desk_type '<e'
desk_key End
desk_type '+7'
desk_key Return
desk_type f
desk_key Return
desk_type 3
desk_key Return Escape

desk_select_part 4
desk_click_cell 2 2
desk_type u
desk_key Return
desk_type '<e'
desk_key End
desk_type '+1'
desk_key Return Escape

desk_select_part 2
desk_click_cell 2 2
desk_type w
desk_key Return
desk_type '<e'
desk_key End
desk_type '+<f'
desk_key End Return Escape

failed_zero() { # PART N WHAT
  desk_check "$3: result" "$(desk_field "$1" "$2" result)" 0.00
  desk_check "$3: state" "$(desk_state "$1" "$2")" failed
}

desk_save
desk_expect_field 分部3 1 expr '<e>＋7'
desk_expect_field 分部4 1 expr '<e>＋1'
desk_expect_field 分部2 1 expr '<e>＋<f>'
desk_check_field 分部3 2 result 3.00
failed_zero 分部3 1 "e before the sort"
failed_zero 分部4 1 "u before the sort"
failed_zero 分部2 1 "w before the sort"

# Closed by opening the ledger, and opened again: 分部1 is shown, 分部2 not.
desk_key ctrl+o
desk_open_from_ledger 排序工程

# What the user reads off u: its result as F4 ("复制结果") in its expression editor copies it.
u_result() {
  desk_click_cell 5 2
  desk_key F4
  desk_key Escape
  "$DESK_PROBE" clipboard
}

# 排序 on 分部3, answered 是(Y): e and f stay in their order.
desk_select_part 3
desk_button 排序
desk_answer '^提示$' y
desk_keep_shot sort_cycle-sorted

# u's last character typed again, in 分部4; then what the screen shows of u and what the file stores.
retype_u_and_save() { # WHAT SHOT_NAME
  desk_select_part 4
  desk_click_cell 5 2
  desk_key End BackSpace
  desk_type 1
  desk_key Return
  desk_keep_shot "sort_cycle-$2"
  desk_check "u after $1" "$(u_result)" 0
  desk_check_screen "u in the failed colour after $1" no desk_expression_green 2
  desk_save
  desk_expect_field 分部4 1 expr '<e>＋1'
  failed_zero 分部4 1 "u after $1"
  failed_zero 分部2 1 "w after $1, not shown since opening"
  failed_zero 分部3 1 "e after $1"
  desk_check_field 分部3 2 name f
}
retype_u_and_save 排序 retyped-after-sort

# The grid's context menu (opened on a quantity cell, where no editor opens), from its end: "按子目定额排序",
# its submenu's first entry "升序排序".
desk_select_part 3
desk_key Escape
# shellcheck disable=SC2046
desk_right_click_menu $(desk_cell_xy 4 2)
desk_key Up Up Up Right Return
retype_u_and_save 升序排序 retyped-after-ascending
