#!/usr/bin/env bash
# The first click on a cell opens its editor, whatever happened just before, and what is typed next lands in
# that cell. Twenty-eight rounds (fourteen new items per part, so that every name cell clicked is in view),
# each: a part clicked in the parts tree (every other time the part already shown, as a user clicks back to
# the list), a new item typed into the first empty name cell and its expression,
# then, after that editor closed, the part's first expression clicked and added to.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 点击

declare -A count=([1]=0 [2]=0) added=([1]=0 [2]=0)
rounds=${DESK_ROUNDS:-28}
for ((i = 0; i < rounds; i++)); do
  part=$((1 + (i / 2) % 2))
  n=${count[$part]}
  desk_select_part "$part"
  desk_click_cell 2 $((2 * n + 2))
  desk_type "第${i}项"
  desk_key Return
  desk_type "$i"
  desk_key Return
  count[$part]=$((n + 1))
  if [ "$n" -gt 0 ]; then
    desk_click_cell 5 2
    desk_key End
    desk_type '+1'
    desk_key Escape
    added[$part]=$((${added[$part]} + 1))
  fi
done

desk_save
# The first two parts, each as "part: name=expression ..." of its items in order, against what was typed.
for part in 1 2; do
  expected="分部$part:" n=0
  for ((i = 0; i < rounds; i++)); do
    [ $((1 + (i / 2) % 2)) = "$part" ] || continue
    n=$((n + 1))
    expr=$i
    if [ "$n" = 1 ]; then
      for ((v = 0; v < ${added[$part]}; v++)); do expr+='＋1'; done
    fi
    expected+=" 第${i}项=$expr"
  done
  actual=$(desk_dump | awk -F'|' -v part="$part" '
    /^part / { inpart = (++parts == part); if (inpart) printf "%s:", substr($0, 6); next }
    inpart && /^item / { printf " %s=%s", $3, $5 }')
  desk_check "分部$part as typed" "$actual" "$expected"
done
desk_check "items" "$(desk_dump | grep -c '^item')" "$rounds"
