#!/usr/bin/env bash
# Every save writes the totals the items give. 分部1 holds x = 1 and y = 2; the page 工程汇总/分部汇总 stores its
# totals list [x 1] [y 2]; back on 工程量输入 y becomes 5. Ctrl+S (twice, and once more with the expression
# editor open), the tool button 保存工程, closing the project by opening 工程台帐 after Esc, and closing the
# program with Alt+F4 while the expression editor is open each write the file with y's new result and a totals
# list that totals the items again.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 汇总工程

desk_type_items x 1 y 2
desk_page 工程汇总/分部汇总
desk_keep_shot save_totals-totals-page
desk_page 工程量输入

# y's expression edited as a user does: a click into it, End, Backspace, the new digit, Enter.
retype_y() {
  desk_click_cell 5 4
  desk_key End BackSpace
  desk_type "$1"
}

saved_as() { # WHAT Y
  desk_check "$1: y's result" "$(desk_field 分部1 2 result)" "$2.00"
  desk_check "$1: y's state" "$(desk_state 分部1 2)" evaluated
  desk_check "$1: 分部1's stored totals" "$(desk_totals 分部1)" "[x 1] [y $2]"
}

retype_y 5
desk_key Return
desk_keep_shot save_totals-edited
desk_save
saved_as Ctrl+S 5
desk_save
saved_as "a second Ctrl+S" 5

retype_y 6
desk_key Return
desk_saved_by desk_tool 保存工程
saved_as "the tool button 保存工程" 6

# Ctrl+S while the expression editor is still open.
retype_y 4
desk_save
saved_as "Ctrl+S with the editor open" 4

# Opening the ledger closes the project, which saves it; the project is opened again from the ledger.
retype_y 7
desk_key Escape
desk_saved_by desk_key ctrl+o
saved_as "closing the project for 工程台帐 after Esc" 7
desk_open_from_ledger 汇总工程
desk_check_screen "y's expression shown again" yes desk_cell_has_text 5 4

# Alt+F4 with the editor open: the program saves the project as it closes.
retype_y 8
desk_keep_shot save_totals-before-close
desk_saved_by desk_key alt+F4
desk_wait_program_end
saved_as "Alt+F4 with the editor open" 8
