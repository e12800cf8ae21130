#!/usr/bin/env bash
# A project opens with the column widths it keeps: 甲 keeps the widths in force when it was made; 乙 is given
# narrower ones in 界面设置 and 确定; 甲 opened from the ledger after that shows its own again, on its other
# part and back from the totals page, and when opened once more.
source "$(dirname "$0")/desktop_lib.sh"
desk_start

# The item grid's column widths as drawn: the distances between its grid lines along the first row (the
# frozen number column's edge first).
grid_widths() {
  local y=$((DESK_Y0 + DESK_GRID_TOP + 6))
  "$DESK_PROBE" runs $((DESK_X0 + DESK_GRID_COL_X[0] - 1)) "$y" $((DESK_X0 + 1270)) "$y" |
    awk '{ split($1, r, "-") } r[1] == r[2] && $2 ~ /#(ababab|b8b8b8|c7c7c7)/ { print r[1] }' | head -n 7 |
    awk 'NR > 1 { printf "%s%d", (NR > 2 ? " " : ""), $1 - last } { last = $1 } END { print "" }'
}

# Opens the project on the given row of the ledger (Ctrl+O). The calculation-method question was answered
# at the first opening, not to be asked again.
open_from_ledger() { # ROW NAME
  desk_key ctrl+o
  desk_wait_focus '^工程台帐$' >/dev/null
  local down
  for ((down = 1; down < $1; ++down)); do desk_key Down; done
  desk_key Return
  desk_wait_focus "^禾岚衡筹簿软件 - \\[$2\\]" >/dev/null
}

desk_new_project 甲
own=$(grid_widths)
desk_log "甲 shows: $own"

desk_key ctrl+o
desk_new_project 乙
# 界面设置: the scheme combo has the focus; Tab goes through 序号, 规格 (项目名称), 部位, 算式, 单位, 数量.
desk_key ctrl+g
desk_wait_focus '^界面设置$' >/dev/null
for cm in 1.3 2.2 1.3 8.5 1.6 1.5; do
  desk_key Tab ctrl+a
  desk_type "$cm"
done
desk_key Return
desk_wait_gone '^界面设置$'
desk_wait_focus '^禾岚衡筹簿软件 - \[乙\]' >/dev/null
desk_check_screen "乙's widths after 确定" "49 49 83 60 57 321" grid_widths

open_from_ledger 2 甲 # the ledger lists 乙 first, the project opened last
desk_check_screen "甲's widths opened after 乙" "$own" grid_widths
desk_select_part 2
desk_check_screen "甲's widths on its second part" "$own" grid_widths
desk_page 工程汇总/分部汇总
desk_page 工程量输入
desk_check_screen "甲's widths back from the totals page" "$own" grid_widths
if [ -n "${DESK_SHOTS:-}" ]; then mkdir -p "$DESK_SHOTS" && desk_shot "$DESK_SHOTS/project-widths.png"; fi

open_from_ledger 1 甲
desk_check_screen "甲's widths opened again" "$own" grid_widths
desk_check "甲's widths, those it was made with" "$own" "45 140 113 64 76 416"
