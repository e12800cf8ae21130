#!/usr/bin/env bash
# Texts with line breaks pasted from another program into the item grid's editors become one line: in an
# expression the pieces join (2 and "+4\n+5" are 2＋4＋5, a spreadsheet cell's "+6\r\n+7\r\n" brings ＋6＋7), in a
# note, a name and a location each run of breaks is one blank and a break at the end goes. By Ctrl+V, by the
# editor's menu 粘贴 and by the middle button (the PRIMARY selection). A grid cell's editor (the unit) does the same.
# Ctrl+Z after a paste into an expression, a name or a unit goes back to the text before it.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 粘贴行
desk_type_items nm 2 b 2

# Item 1's expression: Ctrl+V at its end, Ctrl+Z back to "2" (the paste with its operators folded), Ctrl+V again.
desk_hold clipboard $'+4\n+5'
desk_click_cell 5 2
desk_key End ctrl+v ctrl+z ctrl+v Return Escape

# Item 2's expression: the editor's menu 粘贴 (below 计算及注释, 复制 and 剪切).
desk_hold clipboard $'+6\r\n+7\r\n'
desk_click_cell 5 4
desk_key End
# shellcheck disable=SC2046
desk_right_click_menu $(desk_cell_xy 5 4)
desk_key Down Down Down Return
desk_key Return Escape

# Item 1's note by Ctrl+V; item 2's note, each note line kept at its length, by the middle button.
desk_hold clipboard $'甲\n乙'
desk_click_cell 5 1
desk_key ctrl+v Return Escape
# shellcheck disable=SC2086
desk_click $DESK_MEMO_ONLY_SWITCH
desk_hold selection $'中\r\n键\n'
desk_click_cell_at 5 3 6
desk_middle_click $((DESK_GRID_COL_X[5] + 6)) "$(desk_cell_xy 5 3 | cut -d' ' -f2)"
desk_key Escape

# Item 1's name: Ctrl+V, Ctrl+Z back to "nm", Ctrl+V again.
desk_hold clipboard $'\nx'
desk_click_cell 2 2
desk_key End ctrl+v ctrl+z ctrl+v Return Escape

# Item 2's location: the editor's menu 粘贴(P).
desk_hold clipboard $'A\r\n\tB区\r\n'
desk_click_cell 1 4
# shellcheck disable=SC2046
desk_right_click_menu $(desk_cell_xy 1 4)
desk_key p Return Escape

# Item 1's unit: its editor opened by a typed key, then Ctrl+V, Ctrl+Z back to "m", Ctrl+V again.
desk_hold clipboard $'立方\n米\n'
desk_click_cell 3 2
desk_type m
desk_key ctrl+v ctrl+z ctrl+v Return

if [ -n "${DESK_SHOTS:-}" ]; then
  mkdir -p "$DESK_SHOTS"
  desk_shot "$DESK_SHOTS/paste_lines.png"
fi

desk_save
desk_check_field 分部1 1 expr '2＋4＋5'
desk_check_field 分部1 1 result 11.00
desk_check_field 分部1 2 expr '2＋6＋7'
desk_check_field 分部1 2 result 15.00
desk_check_field 分部1 1 note '甲 乙'
desk_check_field 分部1 2 note '中 键'
desk_check_field 分部1 1 name 'nm x'
desk_check_field 分部1 2 location 'A B区'
desk_check_field 分部1 1 unit 'm立方 米'
# The dump shows a line break as \n or \r.
desk_check "fields with a control character" "$(desk_dump | grep -c '\\[nr]\|[[:cntrl:]]')" 0
desk_check "items" "$(desk_dump | grep -c '^item')" 2
