#!/usr/bin/env bash
# A first-time user's quota library, from the program folder as the build makes it (the empty default group
# "2002定额库" and the user settings that name the supplementary library, nothing else): library maintenance
# adds a library and fills it from a formatted text file; a new project finds its quotas in the quota pane by
# pinyin initials and by keyword and takes them as items; one item goes into the supplementary library; after a
# restart the project and the supplementary library still hold it.
source "$(dirname "$0")/desktop_lib.sh"
top=$(cd "$(dirname "$0")/../.." && pwd)

# The files the build puts into the program folder, put there the same way.
desk_prepare_folder() {
  cmake -DSOURCE="$top/cmake/program_folder" -DTARGET="$DESK_FOLDER" -P "$top/cmake/seed_program_folder.cmake"
}

# Screen positions in the quota pane ("定额导航"), offsets from the main window's client area like the others.
QP_SEARCH_TAB=(296 796)   # the tab "定额检索"
QP_KEYWORD=(345 929)      # its search box "条件:"
QP_RESULT_X=(200 540)     # the result list, left to right
QP_RESULT_Y=(819 838 857) # its first three lines
QP_GRID_NAME_X=731        # the quota grid's name column
QP_GRID_ROW_Y=(0 817 838 859 880 901) # its rows 1 to 5 (row 3 is the gap after the first chapter)
# The library editor (maximised): the tab "定额库", the chapter tree, the first rows of its grid.
ED_TAB_LIBRARY=(31 18)
ED_TREE=(100 177)
ED_TREE_CHAPTER_Y=(0 68 86) # first and second chapter below the root
ED_GRID_ROW1=(350 750 76)   # the name cell of row 1: x from, x to, y

# Screenshots of the windows the journey passes, kept when DESK_SHOTS names a folder.
shot() {
  [ -n "${DESK_SHOTS:-}" ] || return 0
  mkdir -p "$DESK_SHOTS"
  desk_settle 0.3
  desk_shot "$DESK_SHOTS/$1.png"
}

# Whether the screen shows something along a horizontal line between two points of the client area.
shows_text() { # X0 X1 Y
  local n
  n=$("$DESK_PROBE" runs $((DESK_X0 + $1)) $((DESK_Y0 + $3)) $((DESK_X0 + $2)) $((DESK_Y0 + $3)) | wc -l)
  if [ "$n" -gt 2 ]; then echo yes; else echo no; fi
}
result_lines() {
  local n=0 y
  for y in "${QP_RESULT_Y[@]}"; do
    [ "$(shows_text "${QP_RESULT_X[0]}" "${QP_RESULT_X[1]}" "$y")" = yes ] && n=$((n + 1))
  done
  echo "$n"
}

search_quota() { # TEXT: typed into the emptied search box
  desk_click "${QP_KEYWORD[@]}"
  desk_key ctrl+a BackSpace
  desk_type "$1"
}

library_lines() { "$DESK_PROBE" library "$1" | tr '\n' ';'; }

program_gone() { ! kill -0 "$DESK_PROGRAM_PID" 2>/dev/null; }

# Starts the program again in the same folder once it has ended; the ledger opens with it.
restart() {
  desk_wait_for "the program to end" 20 program_gone
  (cd "$DESK_FOLDER" && exec ./"$(basename "$DESK_PROGRAM")" >>"$DESK_TMP/program.log" 2>&1) &
  DESK_PROGRAM_PID=$!
  DESK_PIDS+=($DESK_PROGRAM_PID)
  DESK_MAIN=$(desk_wait_window '^禾岚衡筹簿软件' 30)
  desk_wait_for "the main window to be maximised" 10 desk_maximised
  desk_log "program started again"
}

desk_start
desk_expect "group file shipped" "$(cat "$DESK_FOLDER/定额库/2002定额库.lst")" ""

# The ledger opens with the program; library maintenance is in the menu 系统数据.
desk_answer '^工程台帐$' Escape
desk_key alt+d Return
desk_wait_focus '^定额库维护$' >/dev/null
shot 01-maintenance
desk_key alt+a
desk_wait_focus '^新建定额库$' >/dev/null
shot 02-new-library
desk_key ctrl+a
desk_type 土建2002定额库
desk_key Return

# The new library opens empty in the editor; its chapter menu imports the text file.
desk_wait_focus '^定额库编辑' >/dev/null
printf '[01;砌筑工程]\r\n4-1;砖基础;m3\r\n4-2;砖墙;m3\r\n[02;混凝土工程]\r\n5-1;现浇混凝土基础;m3\r\n5-2;混凝土垫层;m3\r\n' |
  iconv -f UTF-8 -t GBK >"$DESK_TMP/library.txt"
desk_click "${ED_TAB_LIBRARY[@]}"
desk_right_click_menu "${ED_TREE[@]}"
shot 03-chapter-menu
desk_key t
desk_wait_window '^提示$' >/dev/null
shot 04-replace-question
desk_answer '^提示$' Return
# The file dialog has no title of its own: it shows the program's name.
desk_wait_focus '^禾岚衡筹簿软件$' >/dev/null
shot 05-open-text-file
desk_type "$DESK_TMP/library.txt"
desk_accept_file_dialog
desk_wait_focus '^定额库编辑' >/dev/null
shot 06-imported
desk_key alt+x
desk_wait_window '^提示$' >/dev/null
shot 07-save-question
desk_answer '^提示$' Return
desk_wait_gone '^定额库编辑'
shot 08-maintenance-listing
desk_answer '^定额库维护$' alt+c
desk_expect "group lists the library" "$(iconv -f GBK -t UTF-8 "$DESK_FOLDER/定额库/2002定额库.lst" | tr -d '\r')" 土建2002定额库
desk_expect "library imported" "$(library_lines "$DESK_FOLDER/定额库/土建2002定额库.Dek")" \
  "chapter 砌筑工程;quota 4-1|砖基础|m3;quota 4-2|砖墙|m3;chapter 混凝土工程;quota 5-1|现浇混凝土基础|m3;quota 5-2|混凝土垫层|m3;"

# A new project of the default group opens on the new library.
desk_key ctrl+o
desk_new_project 住宅楼
desk_tab 定额导航
desk_click "${QP_SEARCH_TAB[@]}"

# By pinyin initials: 混凝土垫层, in the chapter the editor never showed.
search_quota hntdc
shot 09-search-initials
desk_check_screen "lines found by hntdc" 1 result_lines
desk_click "${QP_RESULT_X[0]}" "${QP_RESULT_Y[0]}"
desk_double_click "$QP_GRID_NAME_X" "${QP_GRID_ROW_Y[5]}"
# By keyword: only 砖墙 holds 墙.
search_quota 墙
shot 10-search-keyword
desk_check_screen "lines found by 墙" 1 result_lines
desk_click "${QP_RESULT_X[0]}" "${QP_RESULT_Y[0]}"
desk_double_click "$QP_GRID_NAME_X" "${QP_GRID_ROW_Y[2]}"
search_quota zzzz
desk_check_screen "lines found by zzzz" 0 result_lines
desk_save
desk_expect "item 1" "$(desk_item 分部1 1)" 'item 1||5-2|混凝土垫层||||0.00'
desk_expect "item 2" "$(desk_item 分部1 2)" 'item 2||4-2|砖墙||||0.00'

# Item 2 into the supplementary library under the number B-1.
# shellcheck disable=SC2046
desk_right_click_menu $(desk_cell_xy 2 4)
shot 11-grid-menu
desk_key Up Return # "增加到补充定额库", the menu's last command
desk_wait_focus '^补充定额输入$' >/dev/null
shot 12-supplementary-quota
desk_key ctrl+a
desk_type B-1
desk_key Return
desk_wait_gone '^补充定额输入$'
desk_save
desk_expect "item 2" "$(desk_item 分部1 2)" 'item 2||B-1|砖墙||||0.00'

# 存盘退出 saves the supplementary library with the project.
desk_key alt+f x
restart
desk_expect "supplementary library saved" "$(library_lines "$DESK_FOLDER/定额库/用户补充定额库.Dek")" \
  "chapter 自动补充章节;quota B-1|砖墙|;"

# After the restart: the project still names B-1, and the supplementary library shows it.
ledger=$(desk_wait_window '^工程台帐$')
read -r lx ly <<<"$(desk_window_origin "$ledger")"
desk_click_screen $((lx + 26)) $((ly + 11))
desk_wait_focus '^禾岚衡筹簿软件 - \[住宅楼\]' >/dev/null
desk_save
desk_expect "item 2" "$(desk_item 分部1 2)" 'item 2||B-1|砖墙||||0.00'
desk_key alt+d Down Return
desk_wait_focus '^定额库编辑' >/dev/null
desk_click "${ED_TAB_LIBRARY[@]}"
desk_click "${ED_TREE[0]}" "${ED_TREE_CHAPTER_Y[1]}"
shot 13-supplementary-library
desk_check_screen "B-1 shown in the supplementary library" yes shows_text "${ED_GRID_ROW1[@]}"
desk_key alt+x
desk_wait_gone '^定额库编辑'
