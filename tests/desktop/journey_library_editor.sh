#!/usr/bin/env bash
# The quota-library editor stores what is typed into its grid, however an edit ends: a new library made in
# library maintenance gets a chapter and two quotas typed in, their edits ended by Tab, Enter, the keypad's
# Enter, a click on another row, a click beside the buttons and 退出 itself (Escape drops a text); 退出 asks
# whether to save, 是 saves, and the library file holds the typed texts.
source "$(dirname "$0")/desktop_lib.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)

# The program folder as the build makes it (the default library group).
desk_prepare_folder() {
  cmake -DSOURCE="$top/cmake/program_folder" -DTARGET="$DESK_FOLDER" -P "$top/cmake/seed_program_folder.cmake"
}

# The library editor (maximised), offsets from its client area like the main window's: the tab "定额库", a
# point of the chapter tree below its nodes, the grid's column edges (number, quota number, name, unit) and
# the middle of its first row, rows 21 px apart, the button "退出(&X)" and an empty spot right of it.
ED_TAB_LIBRARY=(31 18)
ED_TREE=(100 177)
ED_COL_X=(238 278 346 760 820)
ED_ROW1_Y=76
ED_ROW_H=21
ED_EXIT=(620 977)
ED_BESIDE_BUTTONS=(900 977)

shot() {
  [ -n "${DESK_SHOTS:-}" ] || return 0
  mkdir -p "$DESK_SHOTS"
  desk_settle 0.3
  desk_shot "$DESK_SHOTS/$1.png"
}

ed_click_cell() { # COL ROW
  desk_click $(((ED_COL_X[$1] + ED_COL_X[$1 + 1]) / 2)) $((ED_ROW1_Y + ($2 - 1) * ED_ROW_H))
}

desk_start
desk_answer '^工程台帐$' Escape
desk_key alt+d Return
desk_wait_focus '^定额库维护$' >/dev/null
desk_key alt+a
desk_wait_focus '^新建定额库$' >/dev/null
desk_key ctrl+a
desk_type 测试定额库
desk_key Return
desk_wait_focus '^定额库编辑' >/dev/null

# A chapter through the chapter tree's menu, then two empty quotas.
desk_click "${ED_TAB_LIBRARY[@]}"
desk_right_click_menu "${ED_TREE[@]}"
desk_key a
desk_wait_focus '^章节设定$' >/dev/null
desk_key Tab
desk_type 01
desk_key Return
desk_wait_focus '^定额库编辑' >/dev/null
desk_key alt+a
desk_key alt+a

# Quota 1: Tab from the number to the name, Enter; Tab on to the unit, which a click on row 2 ends.
ed_click_cell 1 1
desk_type 4-1
desk_key Tab
desk_type 砖基础
shot 01-editing
desk_key Return
desk_key Tab
desk_type m3
ed_click_cell 1 2
# Quota 2: the number ended by the keypad's Enter, the name by a click beside the buttons; the unit typed
# first is dropped by Escape, the one typed again is stored by the click on 退出 that closes the window.
desk_type 4-2
desk_key KP_Enter
ed_click_cell 2 2
desk_type 砖墙
desk_click "${ED_BESIDE_BUTTONS[@]}"
ed_click_cell 3 2
desk_type m2
desk_key Escape
desk_type m3
shot 02-before-exit
desk_click "${ED_EXIT[@]}"
desk_wait_window '^提示$' >/dev/null
shot 03-save-question
desk_answer '^提示$' Return
desk_wait_gone '^定额库编辑'
desk_answer '^定额库维护$' alt+c

desk_expect "library saved" "$("$DESK_PROBE" library "$DESK_FOLDER/定额库/测试定额库.Dek" | tr '\n' ';')" \
  "chapter 新章节;quota 4-1|砖基础|m3;quota 4-2|砖墙|m3;"
