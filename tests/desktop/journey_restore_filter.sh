#!/usr/bin/env bash
# 导入备份: the restore dialog's filter box loses its prompt "输入要筛选的名称..." however it is entered (a click
# into the prompt, Shift+Tab from the list), so what is typed is the whole filter, also when typed slowly while
# the list finds its row; the list shows the matching copies and 恢复 restores the copy it selects, after the
# question. The box's text is read through the clipboard, the rows from the screen.
source "$(dirname "$0")/desktop_lib.sh"

# From the dialog's client area: the filter box (middle of its prompt), the list's name column at its first
# row, the row height, and 恢复.
FILTER_BOX="560 20"
LIST_X0=20
LIST_X1=300
LIST_ROW1_Y=94
LIST_ROW_H=18
RESTORE_BUTTON="564 374"

desk_prepare_folder() {
  mkdir -p "$DESK_FOLDER/工程文件/备份"
  printf 'plan 1' >"$DESK_FOLDER/工程文件/备份/Plan.bak1"
  printf 'plan 2' >"$DESK_FOLDER/工程文件/备份/Plan.bak2"
  touch -d '1 hour ago' "$DESK_FOLDER/工程文件/备份/Plan.bak2" # the newest copy of Plan comes first
  printf 'quay' >"$DESK_FOLDER/工程文件/备份/Quay.bak1"
  printf 'jia' >"$DESK_FOLDER/工程文件/备份/甲.bak1"
}
desk_start
ledger=$(desk_wait_window '^工程台帐$')
read -r LX LY <<<"$(desk_window_origin "$ledger")"

open_restore() {
  desk_click_screen $((LX + 26)) $((LY + 171)) # 导入备份
  dialog=$(desk_wait_focus '^工程文件恢复$')
  read -r DX DY <<<"$(desk_window_origin "$dialog")"
}
dialog_click() { desk_click_screen $((DX + $1)) $((DY + $2)); }
# The rows of the list that show a name.
rows_shown() {
  local r n=0 y
  for r in 1 2 3 4 5 6; do
    y=$((DY + LIST_ROW1_Y + (r - 1) * LIST_ROW_H))
    if [ "$("$DESK_PROBE" runs $((DX + LIST_X0)) "$y" $((DX + LIST_X1)) "$y" | wc -l)" -gt 2 ]; then
      n=$((n + 1))
    fi
  done
  echo "$n"
}
# The filter box's text, copied from it (the focus stays in the box).
box_text() {
  desk_key ctrl+a ctrl+c
  "$DESK_PROBE" clipboard
}

# Entered by a click into the prompt; "P", a pause in which the list finds its row, then "lan".
open_restore
desk_check_screen "rows listed" 4 rows_shown
dialog_click $FILTER_BOX
desk_type P
sleep 0.5
desk_type lan
desk_check "filter after a click into the prompt" "$(box_text)" Plan
desk_check_screen "rows of Plan" 2 rows_shown
dialog_click $RESTORE_BUTTON
desk_answer '^提示$' Return
desk_wait_gone '^工程文件恢复$'
desk_check "restored copy" "$(cat "$DESK_FOLDER/工程文件/Plan.qx" 2>/dev/null)" "plan 1"

# Entered by Shift+Tab from the list; the filter matches nothing and 恢复 closes the dialog, restoring nothing.
open_restore
desk_check_screen "rows listed again" 4 rows_shown
desk_key shift+Tab
desk_type Qx
desk_check "filter after Shift+Tab" "$(box_text)" Qx
desk_check_screen "rows of Qx" 0 rows_shown
dialog_click $RESTORE_BUTTON
desk_wait_gone '^工程文件恢复$'
desk_check "projects after restoring nothing" "$(cd "$DESK_FOLDER/工程文件" && ls ./*.qx)" ./Plan.qx
