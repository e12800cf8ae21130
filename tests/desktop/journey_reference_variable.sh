#!/usr/bin/env bash
# A variable of the reference part: 分部3 made the reference part from the tree's context menu, its item 墙长
# typed as 24+12, and 外墙砌体 = <墙长>×3 in 分部4. Changing 墙长 to 30 and then 40 changes 外墙砌体 at
# once: its result copied with F4 in its expression editor and its result in the saved project follow.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 引用工程

# 分部3 selected, then its context menu: "重命名", "设为引用分部", ...
desk_select_part 3
desk_right_click_menu "$DESK_TREE_X" $((DESK_TREE_PROJECT_Y + 20 * 3))
desk_key Down Down Return
desk_click_cell 2 2
desk_type 墙长
desk_key Return
desk_type '24+12'
desk_key Return

desk_select_part 4
desk_click_cell 2 2
desk_type 外墙砌体
desk_key Return
# "<" brings its ">" along; End steps over it.
desk_type '<墙长'
desk_key End
desk_type '*3'
desk_key Return
desk_save
desk_expect_field 分部3 1 result 36.00
desk_expect_field 分部4 1 expr '<墙长>×3'
desk_expect_field 分部4 1 result 108.00

# What the user reads off 外墙砌体: its result as F4 ("复制结果") in its expression editor copies it.
masonry_result() {
  desk_select_part 4
  desk_click_cell 5 2
  desk_key F4
  desk_key Escape
  "$DESK_PROBE" clipboard
}

for wall in 30 40; do
  desk_select_part 3
  desk_click_cell 5 2
  desk_key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  desk_type "$wall"
  desk_key Return
  desk_check "外墙砌体 after 墙长 = $wall" "$(masonry_result)" $((wall * 3))
  desk_save
  desk_expect_field 分部3 1 result "$wall.00"
  desk_expect_field 分部4 1 result "$((wall * 3)).00"
done
