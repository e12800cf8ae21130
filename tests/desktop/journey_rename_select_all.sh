#!/usr/bin/env bash
# Renaming items one after another, each as a user does it: a click on the name cell, Ctrl+A, the new name,
# Enter. Ctrl+A selects the whole old name every time, so the new name replaces it; none is appended to.
# Ten items in each of two parts, all twenty renamed in a row (the grid shows no more than fifteen at once).
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 改名

ITEMS_PER_PART=10
for part in 1 2; do
  desk_select_part "$part"
  items=()
  for ((i = 1; i <= ITEMS_PER_PART; i++)); do items+=("旧$i" "$i"); done
  desk_type_items "${items[@]}"
done

for part in 1 2; do
  desk_select_part "$part"
  for ((i = 1; i <= ITEMS_PER_PART; i++)); do
    desk_click_cell 2 $((2 * i))
    desk_key ctrl+a
    desk_type "新$part-$i"
    desk_key Return
  done
done
desk_save

for part in 1 2; do
  for ((i = 1; i <= ITEMS_PER_PART; i++)); do
    desk_check_field "分部$part" "$i" name "新$part-$i"
  done
done
desk_check "items" "$(desk_dump | grep -c '^item')" $((2 * ITEMS_PER_PART))
