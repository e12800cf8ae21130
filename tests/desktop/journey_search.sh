#!/usr/bin/env bash
# The positioning combo: its list drops down while the user types and the keys go on into the combo; Enter,
# F3 and "模糊查询" walk through the matching items, marking each found item's number, and start over after
# the last, while the keys stay in the combo (nothing is typed into an expression). A double click on a
# quantity of the totals page brings its item forward with the expression editor on it. A click on an entry
# of the dropped list searches for that entry.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 查找
desk_type_items 墙 '1' 砖墙 '2' 墙面 '3'
plain=$(desk_number_colour 8) # the number cell of a row without an item
# marked ROW: "yes" when the number cell of the row is drawn otherwise than that of a row without an item.
marked() { if [ "$(desk_number_colour "$1")" != "$plain" ]; then echo yes; else echo no; fi; }

# shellcheck disable=SC2046
desk_click $DESK_SEARCH_COMBO
desk_check_screen "the combo's list before typing" no desk_search_list_shown
desk_type 墙
desk_check_screen "the combo's list while typing" yes desk_search_list_shown
desk_type 面
desk_key BackSpace # every key reached the combo: its text is 墙 again
desk_key Return
desk_check_screen "the combo's list after Enter" no desk_search_list_shown
desk_check_screen "item 1 marked found" yes marked 2
desk_check_screen "item 2 marked before its turn" no marked 4
desk_key F3
desk_check_screen "item 2 marked found by F3" yes marked 4
desk_key Return
desk_check_screen "item 3 marked found by Enter" yes marked 6
# After the last match nothing is found; the next search starts over (the button takes no focus).
desk_key F3
# shellcheck disable=SC2046
desk_click $DESK_SEARCH_BUTTON
desk_key F3
desk_save
desk_check_field 分部1 1 expr 1
desk_check_field 分部1 2 expr 2
desk_check_field 分部1 3 expr 3

# The totals page: the quantity of 砖墙 double-clicked, then typed on at the end of its expression.
desk_page 工程汇总/分部汇总
desk_totals_quantity_double_click 2
desk_key End
desk_type '+5'
desk_key Return
desk_save
desk_expect_field 分部1 2 expr '2＋5'
desk_expect_field 分部1 2 result 7.00
desk_check_field 分部1 1 expr 1

# 分部2: an entry of the dropped list clicked.
desk_select_part 2
desk_type_items 梁 '4' 圈梁 '5'
plain=$(desk_number_colour 8)
# shellcheck disable=SC2046
desk_click $DESK_SEARCH_COMBO
desk_type 梁
desk_check_screen "the combo's list in 分部2" yes desk_search_list_shown
desk_search_list_click 2
desk_check_screen "the combo's list after a click on an entry" no desk_search_list_shown
desk_check_screen "item 2 of 分部2 marked found" yes marked 4
desk_check_screen "item 1 of 分部2 marked" no marked 2

# 分部3: the jump from a total leaves the row's name in the combo, through the commands that follow, and
# "模糊查询" goes on from the item found to the next item of that name. The combo was the last control used on
# the items page, so the page coming back hands it the focus on the way to the expression editor.
desk_select_part 3
desk_type_items 柱 '1' 梁 '2' 柱 '3'
plain=$(desk_number_colour 8)
# shellcheck disable=SC2046
desk_click $DESK_SEARCH_COMBO
desk_type 梁
desk_key Return
desk_check_screen "item 2 of 分部3 found in the combo" yes marked 4
desk_page 工程汇总/分部汇总
desk_totals_quantity_double_click 1
desk_check_screen "item 1 of 分部3 found by the jump" yes marked 2
desk_key End
desk_type '+4'
desk_key Return
desk_check_screen "the combo's text after the jump and a command" yes desk_search_text_shown
# shellcheck disable=SC2046
desk_click $DESK_SEARCH_BUTTON
desk_check_screen "item 3 of 分部3 found by 模糊查询" yes marked 6
desk_save
desk_check_field 分部3 1 expr '1＋4'
desk_check_field 分部3 3 expr 3
