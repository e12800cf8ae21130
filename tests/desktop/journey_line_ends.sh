#!/usr/bin/env bash
# The lines of an expression are one text: Delete at the end of a full line takes the first character of the
# line below, Backspace at the start of a wrapped line the last character of the line above, and what is typed
# next lands where the caret then stands. A closing bracket comes with its opening one, and Ctrl+Z takes back
# the last character typed.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 行尾
ones=$(printf '1%.0s' $(seq 100))
desk_type_items 甲 "${ones}23" 乙 2

# Item 1 wraps to two lines (however many bytes the column holds, fewer than a hundred).
desk_click_cell 5 2
desk_key End Delete
desk_click_cell 5 4
desk_key Home BackSpace
# The caret stands before the 1 that came up from the second line: the 9 goes there, into the first line.
desk_type 9
desk_key Escape

# Item 2, below item 1's two lines: ( brings its ), the 4 goes between; Ctrl+Z takes the 4 back and 5 replaces it.
desk_click_cell 5 6
desk_key End
desk_type '+(4'
desk_key ctrl+z
desk_type 5
desk_key Return
desk_key Escape

desk_save
expr=$(desk_field 分部1 1 expr)
desk_check "item 1 without the 9" "${expr/9/}" "${ones:2}23"
desk_check "item 1's 9 within its first line" "$([[ $expr =~ ^1{40,}91+23$ ]] && echo yes)" yes
desk_check_field 分部1 2 expr '2＋(5)'
desk_check_field 分部1 2 result '7.00'
desk_check "items" "$(desk_dump | grep -c '^item')" 2
