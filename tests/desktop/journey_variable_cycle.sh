#!/usr/bin/env bash
# A variable that enters a cycle keeping its value: in the reference part 分部3, d = <a (an unclosed variable,
# 0 and failed) and a = <d>; in 分部4, u = <d>+5 shows 5. Typing ">" at the end of d closes a cycle of d and a,
# whose values stay 0: u, shown again, says 0 at once, on screen (its result copied with F4) and in the saved
# file. A Backspace on d opens the cycle again and u says 5 again.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 循环工程

# 分部3 selected, then its context menu: "重命名", "设为引用分部", ...
desk_select_part 3
desk_right_click_menu "$DESK_TREE_X" $((DESK_TREE_PROJECT_Y + 20 * 3))
desk_key Down Down Return
desk_click_cell 2 2
desk_type d
desk_key Return
# "<" brings its ">" along: Delete takes it, and d names a variable it never closes.
desk_type '<a'
desk_key Delete Return
desk_click_cell 2 4
desk_type a
desk_key Return
desk_type '<d'
desk_key End Return

desk_select_part 4
desk_click_cell 2 2
desk_type u
desk_key Return
desk_type '<d'
desk_key End
desk_type '+5'
desk_key Return

# What the user reads off u: its result as F4 ("复制结果") in its expression editor copies it.
u_result() {
  desk_select_part 4
  desk_click_cell 5 2
  desk_key F4
  desk_key Escape
  "$DESK_PROBE" clipboard
}

desk_check "u before the cycle" "$(u_result)" 5
desk_save
desk_expect_field 分部3 1 expr '<a'
desk_expect_field 分部4 1 result 5.00

# The cycle closed: d = <a>.
desk_select_part 3
desk_click_cell 5 2
desk_key End
desk_type '>'
desk_key Return
desk_check "u inside the cycle" "$(u_result)" 0
desk_save
desk_expect_field 分部3 1 expr '<a>'
desk_expect_field 分部4 1 result 0.00

# The cycle opened again: d = <a.
desk_select_part 3
desk_click_cell 5 2
desk_key End BackSpace Return
desk_check "u after the cycle" "$(u_result)" 5
desk_save
desk_expect_field 分部3 1 expr '<a'
desk_expect_field 分部4 1 result 5.00
