#!/usr/bin/env bash
# 新建工程: "删除分部" removes the grid's current row, which is the first row until another is chosen, with no
# click into the grid before; with one part left it refuses with a message. What the grid shows is read from
# the screen (rows with a number), what the new project holds from its file.
source "$(dirname "$0")/desktop_lib.sh"

# The dialog's parts grid and its buttons, from the dialog's client area.
DELETE_PART="497 234"
ADD_PART="387 234"
OK_BUTTON="407 280"
GRID_NUMBER_X0=336
GRID_NUMBER_X1=370
GRID_ROW1_Y=66
GRID_ROW_H=30

desk_start
ledger=$(desk_wait_window '^工程台帐$')
read -r LX LY <<<"$(desk_window_origin "$ledger")"

# Opens 新建工程 from the ledger and names the project.
open_new_project() {
  desk_click_screen $((LX + 26)) $((LY + 51))
  dialog=$(desk_wait_focus '^新建工程$')
  read -r DX DY <<<"$(desk_window_origin "$dialog")"
  desk_key ctrl+a
  desk_type "$1"
}
dialog_click() { desk_click_screen $((DX + $1)) $((DY + $2)); }
# The number of grid rows that show a number.
rows_shown() {
  local r n=0 y
  for r in 1 2 3 4 5; do
    y=$((DY + GRID_ROW1_Y + (r - 1) * GRID_ROW_H))
    if [ "$("$DESK_PROBE" runs $((DX + GRID_NUMBER_X0)) "$y" $((DX + GRID_NUMBER_X1)) "$y" | wc -l)" -gt 1 ]; then
      n=$((n + 1))
    fi
  done
  echo "$n"
}
# 确定 (Return would press the button that has the focus); the new project's file is written.
accept_new_project() {
  dialog_click $OK_BUTTON
  desk_wait_gone '^新建工程$'
  DESK_PROJECT=$DESK_FOLDER/工程文件/$1.qx
  desk_wait_for "the file of $1" 30 test -f "$DESK_PROJECT"
}
parts_stored() { desk_dump | sed -n 's/^part //p' | tr '\n' ' '; }

# 增加分部 and 删除分部 with no click into the grid: 分部5 is added, the first row goes. Then a click on the
# first row and Down Down make 分部4 current, and it goes.
open_new_project 删部
desk_check_screen "rows when the dialog opens" 4 rows_shown
dialog_click $ADD_PART
desk_check_screen "rows after 增加分部" 5 rows_shown
dialog_click $DELETE_PART
desk_check_screen "rows after 删除分部 with no row clicked" 4 rows_shown
dialog_click $((GRID_NUMBER_X0 + 10)) $GRID_ROW1_Y
desk_key Down Down
dialog_click $DELETE_PART
desk_check_screen "rows after Down Down and 删除分部" 3 rows_shown
accept_new_project 删部
desk_check "parts kept" "$(parts_stored)" "分部2 分部3 分部5 "

# 删除分部 with no click into the grid, and from the keyboard: Tab leaves the grid for 增加分部, then 删除分部,
# and Space presses it. The last row is left; once more is refused with the message.
open_new_project 独部
dialog_click $DELETE_PART
dialog_click $DELETE_PART
desk_check_screen "rows after two times 删除分部" 2 rows_shown
dialog_click $((GRID_NUMBER_X0 + 10)) $GRID_ROW1_Y
desk_key Tab Tab space
desk_check_screen "rows after Tab Tab Space from the grid" 1 rows_shown
dialog_click $DELETE_PART
desk_answer '^禾岚提示$' Return
desk_check_screen "rows after the refusal" 1 rows_shown
accept_new_project 独部
desk_check "the part left" "$(parts_stored)" "分部4 "
