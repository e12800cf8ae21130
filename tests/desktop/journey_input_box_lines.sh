#!/usr/bin/env bash
# The program's input box stores what it shows. A text with line breaks and a tab pasted into 增's box shows
# as one line with blanks, and the new part's name is that line; a character the file cannot hold, pasted into
# 更名's box, is left out there and in the name; Esc on the box adds nothing.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 输入框

desk_hold clipboard $'ab\ncd\r\nef\tgh'
desk_select_part 1
desk_part_button 增
desk_wait_focus '^新建分部$' >/dev/null
desk_key ctrl+a ctrl+v Return
desk_wait_gone '^新建分部$'

# The new part is the selected one: 更名, Ctrl+V behind its name.
desk_hold clipboard $'x😀\ty'
desk_part_button 更名
desk_wait_focus '^重命名分部$' >/dev/null
desk_key End ctrl+v Return
desk_wait_gone '^重命名分部$'

# Esc on 增's box: no part.
desk_part_button 增
desk_wait_focus '^新建分部$' >/dev/null
desk_type zz
desk_key Escape
desk_wait_gone '^新建分部$'

desk_save
desk_check "the part named by the pastes" "$(desk_dump | grep -c '^part ab cd ef ghx y$')" 1
desk_check "parts" "$(desk_dump | grep -c '^part ')" 5
desk_check "names with a control character or a \"?\"" "$(desk_dump | grep '^part ' | grep -c '\\[nr]\|[[:cntrl:]]\|?')" 0
