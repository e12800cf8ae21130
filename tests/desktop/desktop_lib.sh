# Drives the real program on a virtual X server of its own, with a window manager, through real X events.
# A journey sources this file, calls desk_start, then acts with the desk_* helpers and checks what the
# program stored with desk_dump / desk_expect_item. Every helper that waits gives up after a bounded time
# and fails the journey with a screenshot.
#
# Needed: Xvfb, openbox, xdotool, xkbcomp, xwininfo and xprop (scripts/deps installs them). Given by the caller (ctest sets them):
#   DESK_PROGRAM  the program binary (build/Calcora/Calcora), copied into a fresh program folder per run
#   DESK_PROBE    the desktop_probe tool (project dump, screenshots, pixel colours, clipboard)
#   DESK_OUT      folder for the screenshots of failed journeys (optional)
#
# Positions below are offsets from the client area of the maximised main window on a 1280x1024 screen with
# the program's default grid layout. They are named once here; a journey speaks of grid cells, parts and
# buttons.

set -euo pipefail

DESK_SKIP=77 # ctest's SKIP_RETURN_CODE

# Item grid: left edges of columns 0..5 and the right edge of column 5; top of grid row 1.
DESK_GRID_COL_X=(187 232 372 485 549 625 1040)
DESK_GRID_TOP=144
DESK_NOTE_ROW_H=18 # odd rows, with their line
DESK_EXPR_ROW_H=21 # even rows, with their line

# The positioning combo "项目定位：" above the item grid, the button "模糊查询", and a point of the combo's
# dropped list (its first entry, right of the text) that shows the grid's header when the list is closed.
DESK_SEARCH_COMBO="324 102"
DESK_SEARCH_BUTTON="461 102"
DESK_SEARCH_LIST="330 128"
DESK_SEARCH_LIST_ROW_H=17
# The middle line of the combo's text, from the left of its edit to its arrow: x0 x1 y.
DESK_SEARCH_TEXT="260 390 102"

# The switch "说明分行处理" above the item grid (its caption).
DESK_MEMO_ONLY_SWITCH="640 102"

# The page tabs above the grid, and the totals grid: its quantity column and the middle of its first row.
declare -A DESK_PAGE=([工程量输入]="226 74" [工程汇总/分部汇总]="330 74")
DESK_TOTALS_QUANTITY_X=703
DESK_TOTALS_ROW1_Y=124
DESK_TOTALS_ROW_H=21

# Parts tree: the project node and the part nodes below it, 20 px apart.
DESK_TREE_X=78
DESK_TREE_PROJECT_Y=121

# Buttons of the strip above the parts tree (it wraps onto a second row).
declare -A DESK_PART_BUTTON=([增]="17 73" [删]="48 73" [更名]="87 73" [复制]="22 97" [粘贴]="66 97")

# Buttons of the tool strip under the item grid.
declare -A DESK_BUTTON=(
  [复制]=209 [剪切]=253 [粘贴]=298 [块粘贴]=348 [增加]=397 [插入]=441 [删除]=486
  [复制(导入)]=548 [常用字符]=622 [全文查找]=690 [刷新]=745 [排序]=790
)
DESK_BUTTON_Y=767

# Buttons of the main window's tool bar, under its menu bar.
declare -A DESK_TOOL=([新建工程]=18 [工程台帐]=47 [保存工程]=76)
DESK_TOOL_Y=41

# Tabs of the bottom pane.
declare -A DESK_TAB=([定额导航]=218 [清单导航]=294 [操作手册]=365 [虚拟键盘]=438)
DESK_TAB_Y=964

# The on-screen keyboard and the symbol panel on the tab "虚拟键盘".
declare -A DESK_KEYPAD=(
  [7]="213 816" [8]="258 816" [9]="303 816" [÷]="350 816" [\<=]="397 816" [Delete]="447 816"
  [4]="213 845" [5]="258 845" [6]="303 845" [×]="350 845" [Home]="397 845" [End]="447 845"
  [1]="213 873" [2]="258 873" [3]="303 873" [－]="350 873" [PgUp]="397 873" [PgDown]="447 873"
  [0]="235 902" [.]="303 902" [＋]="350 902" [ESC]="397 902" [Enter]="447 902"
  [←]="213 930" [↑]="258 930" [↓]="303 930" [→]="350 930"
)
declare -A DESK_SYMBOL=([\(]="498 816" [轴]="665 816" [层]="784 842" [墙]="818 842" [板]="850 842")

# The palette "常用字符": its first button, from the palette's client area.
DESK_PALETTE_FIRST="27 45"

desk_log() { echo "[$(date +%T)] $*" >&2; }

desk_require_tools() {
  local t
  for t in Xvfb openbox xdotool xkbcomp xwininfo xprop; do
    if ! command -v "$t" >/dev/null 2>&1; then
      echo "skipped: $t is not installed (scripts/deps installs it)"
      exit "$DESK_SKIP"
    fi
  done
}

# Starts a virtual screen, the window manager and the program in a fresh program folder and a fresh HOME;
# waits for the main window. Everything is stopped and removed when the journey's shell exits.
desk_start() {
  desk_require_tools
  : "${DESK_PROGRAM:?DESK_PROGRAM must name the program binary}"
  : "${DESK_PROBE:?DESK_PROBE must name the desktop_probe tool}"
  DESK_NAME=${DESK_NAME:-$(basename "$0" .sh)}
  DESK_TMP=$(mktemp -d "${TMPDIR:-/tmp}/calcora-desk.XXXXXX")
  DESK_PIDS=()
  trap desk_stop EXIT
  DESK_FOLDER=$DESK_TMP/program
  mkdir -p "$DESK_FOLDER" "$DESK_TMP/home" "$DESK_TMP/runtime"
  chmod 700 "$DESK_TMP/runtime"
  cp "$DESK_PROGRAM" "$DESK_FOLDER/"
  # A journey may prepare the program folder before the program starts.
  if declare -F desk_prepare_folder >/dev/null; then desk_prepare_folder; fi
  local plugins
  plugins=$(dirname "$DESK_PROGRAM")/Plug-Ins
  if [ -d "$plugins" ]; then cp -r "$plugins" "$DESK_FOLDER/"; fi

  # Xvfb picks a free display itself and writes its number to the given descriptor once it listens.
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$DESK_TMP/display" 2>"$DESK_TMP/xvfb.log" &
  DESK_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$DESK_TMP/display" ] && break
    sleep 0.1
  done
  [ -s "$DESK_TMP/display" ] || desk_fail "the virtual X server did not start: $(cat "$DESK_TMP/xvfb.log")"
  export DISPLAY=:$(head -n1 "$DESK_TMP/display")
  export HOME=$DESK_TMP/home XDG_RUNTIME_DIR=$DESK_TMP/runtime QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME=$DESK_TMP/home/.config LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  unset QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
  openbox --sm-disable >"$DESK_TMP/openbox.log" 2>&1 &
  DESK_PIDS+=($!)
  desk_wait_for "the window manager" 10 desk_has_wm
  (cd "$DESK_FOLDER" && exec ./"$(basename "$DESK_PROGRAM")" >"$DESK_TMP/program.log" 2>&1) &
  DESK_PROGRAM_PID=$!
  DESK_PIDS+=($DESK_PROGRAM_PID)
  DESK_MAIN=$(desk_wait_window '^禾岚衡筹簿软件' 30)
  desk_wait_for "the main window to be maximised" 10 desk_maximised
  read -r DESK_X0 DESK_Y0 <<<"$(desk_window_origin "$DESK_MAIN")"
  desk_log "program started on $DISPLAY in $DESK_FOLDER"
}

desk_maximised() { [ "$(xwininfo -id "$DESK_MAIN" | awk '/Width:/ { print $NF }')" = 1280 ]; }

desk_has_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

desk_stop() {
  local status=$?
  if [ "$status" -eq 0 ] && [ "${DESK_FAILURES:-0}" -gt 0 ]; then
    echo "FAIL ($DESK_NAME): $DESK_FAILURES check(s) failed" >&2
    if [ -n "${DESK_PROJECT:-}" ]; then
      echo "--- stored project" >&2
      desk_dump >&2 || true
    fi
    status=1
  fi
  local pid
  for ((i = ${#DESK_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${DESK_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${DESK_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ "$status" -ne 0 ] && [ -s "$DESK_TMP/trace" ]; then
    echo "--- last actions" >&2
    tail -n 40 "$DESK_TMP/trace" >&2
    if [ -n "${DESK_OUT:-}" ]; then
      mkdir -p "$DESK_OUT"
      cp "$DESK_TMP/trace" "$DESK_OUT/$DESK_NAME.trace"
      cp "$DESK_TMP/program.log" "$DESK_OUT/$DESK_NAME.program.log" 2>/dev/null || true
    fi
  fi
  if [ "$status" -ne 0 ] && [ -f "$DESK_TMP/program.log" ] && [ -s "$DESK_TMP/program.log" ]; then
    echo "--- program output" >&2
    tail -n 30 "$DESK_TMP/program.log" >&2
  fi
  [ -n "${DESK_TMP:-}" ] && rm -rf "$DESK_TMP"
  exit "$status"
}

# Fails the journey: says why, keeps a screenshot when DESK_OUT is set, shows the stored project when there is one.
desk_fail() {
  echo "FAIL ($DESK_NAME): $*" >&2
  if [ -n "${DESK_OUT:-}" ] && [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$DESK_OUT"
    "$DESK_PROBE" shot "$DESK_OUT/$DESK_NAME.png" 2>/dev/null && echo "screenshot: $DESK_OUT/$DESK_NAME.png" >&2
  fi
  exit 1
}

# desk_wait_for WHAT SECONDS COMMAND...: polls the command every 0.1 s until it succeeds.
desk_wait_for() {
  local what=$1 seconds=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || desk_fail "waited ${seconds}s for $what"
    sleep 0.1
  done
}

# desk_poll SECONDS COMMAND...: like desk_wait_for, but answers false instead of failing.
desk_poll() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# desk_focus_title: the title of the window that has the X keyboard focus, which keys go to (empty when
# none has it).
desk_focus_title() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# desk_focus_matches TITLE_REGEX / desk_focus_elsewhere TITLE_REGEX: a window has the keyboard focus, and its
# title matches the pattern / does not.
desk_focus_matches() { local t; t=$(desk_focus_title); [ -n "$t" ] && [[ $t =~ $1 ]]; }
desk_focus_elsewhere() { local t; t=$(desk_focus_title); [ -n "$t" ] && ! [[ $t =~ $1 ]]; }

# desk_wait_focus TITLE_REGEX [SECONDS]: waits until a window whose title matches has the keyboard focus, so
# that the keys sent next go to it (keys sent while a new window is only shown go to the one that had the
# focus); prints its id. A window that does not take the focus by itself is activated, as a click would.
desk_wait_focus() {
  local title=$1 seconds=${2:-30} id
  id=$(desk_wait_window "$title" "$seconds")
  if ! desk_poll 5 desk_focus_matches "$title"; then
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    desk_wait_for "window /$title/ to take the keyboard focus" "$seconds" desk_focus_matches "$title"
  fi
  xdotool getwindowfocus
}

desk_has_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# desk_wait_window TITLE_REGEX [SECONDS]: waits for a visible window whose title matches; prints its id.
desk_wait_window() {
  local title=$1 seconds=${2:-30} id=""
  local deadline=$((SECONDS + seconds))
  while :; do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | tail -n1 || true)
    [ -n "$id" ] && break
    [ "$SECONDS" -lt "$deadline" ] || desk_fail "no window titled /$title/ within ${seconds}s (windows: $(desk_windows))"
    sleep 0.1
  done
  echo "$id"
}

# desk_accept_file_dialog: presses Return in the file dialog that has the focus until the focus leaves it.
# The dialog's completer may drop its list while the name is typed, and then the first Return only takes
# the completion.
desk_accept_file_dialog() {
  local dialog try
  dialog=$(xdotool getwindowfocus 2>/dev/null || true)
  for try in 1 2 3 4; do
    desk_key Return
    desk_poll 5 desk_focus_left "$dialog" && return 0
  done
  desk_fail "the file dialog did not take the file name (windows: $(desk_windows))"
}
desk_focus_left() { local f; f=$(xdotool getwindowfocus 2>/dev/null || true); [ -n "$f" ] && [ "$f" != "$1" ]; }

# desk_right_click_menu X Y: right-clicks at a position of the main window and waits until its context menu
# is shown, so that the keys sent next choose from it.
desk_right_click_menu() {
  desk_move_screen $((DESK_X0 + $1)) $((DESK_Y0 + $2))
  DESK_ACTION="right click $1 $2"
  xdotool click 3
  desk_wait_for "a context menu" 30 desk_has_popup
  desk_settle
}

# desk_has_popup: a menu is shown (a window the window manager does not frame, larger than a point).
desk_has_popup() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ && !/ 1x1\+/ { print $1 }'); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
  done
  return 1
}

# desk_wait_gone TITLE_REGEX [SECONDS]
desk_wait_gone() {
  desk_wait_for "window /$1/ to close" "${2:-30}" desk_no_window "$1"
}
desk_no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# desk_window_origin ID: the screen position of the window's client area, "X Y" (xdotool's own geometry
# counts the window manager's frame twice).
desk_window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }'
}

desk_windows() {
  xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ';' || true
}

# Waits until the program has handled what it was sent: its processor time stops growing for two readings
# in a row (it then waits for the next event), at most a few seconds. DESK_PACE, in seconds, sets the
# shortest pause after each action (0.03 unless set), so that a journey can be run slower or faster.
desk_settle() {
  sleep "${1:-${DESK_PACE:-0.03}}"
  local before now still=0 deadline=$((SECONDS + 3))
  before=$(desk_cpu_ticks)
  while [ "$still" -lt 2 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.03
    now=$(desk_cpu_ticks)
    if [ "$now" = "$before" ]; then still=$((still + 1)); else still=0; fi
    before=$now
  done
  [ "$still" -ge 2 ] || desk_log "the program kept busy for 3 s (${FUNCNAME[1]})"
  desk_trace "${FUNCNAME[2]:-}>${FUNCNAME[1]}"
}

# A line per action in the journey's trace, with the window that has the focus then; shown when a journey fails.
DESK_ACTION=""
desk_trace() {
  [ -n "${DESK_TMP:-}" ] || return 0
  local focus name
  focus=$(xdotool getwindowfocus 2>/dev/null || echo none)
  name=$(xdotool getwindowname "$focus" 2>/dev/null || echo "?")
  echo "$(date +%T.%3N) $1 $DESK_ACTION | focus $focus $name" >>"$DESK_TMP/trace"
  DESK_ACTION=""
}

# Processor time the program used so far, in clock ticks (user + system).
desk_cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$DESK_PROGRAM_PID/stat" 2>/dev/null || echo gone
}

# Clicks at a position of the main window (offsets from its client area); desk_click_screen at a screen point.
desk_click() { # X Y
  desk_click_screen $((DESK_X0 + $1)) $((DESK_Y0 + $2))
}

desk_click_screen() { # X Y
  desk_move_screen "$1" "$2"
  DESK_ACTION="click $1 $2"
  xdotool click 1
  desk_settle
}

# Moves the pointer and waits until it is there (xdotool's wait never ends when it is there already).
desk_move_screen() { # X Y
  if [ "$(xdotool getmouselocation | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')" != "$1 $2" ]; then
    xdotool mousemove --sync "$1" "$2"
  fi
}

# A middle-button click, which pastes the PRIMARY selection into a line edit under it.
desk_middle_click() { # X Y
  desk_move_screen $((DESK_X0 + $1)) $((DESK_Y0 + $2))
  DESK_ACTION="middle click $1 $2"
  xdotool click 2
  desk_settle
}

# desk_hold clipboard|selection TEXT: puts TEXT on the X CLIPBOARD or the PRIMARY selection, as a program the
# user copied from does: a desktop_probe holds it until the journey ends or the next desk_hold of the same kind.
declare -A DESK_HOLDER=()
desk_hold() {
  local kind=$1
  if [ -n "${DESK_HOLDER[$kind]:-}" ]; then
    kill "${DESK_HOLDER[$kind]}" 2>/dev/null || true
    wait "${DESK_HOLDER[$kind]}" 2>/dev/null || true
  fi
  : >"$DESK_TMP/hold-$kind"
  "$DESK_PROBE" hold "$kind" "$2" >"$DESK_TMP/hold-$kind" 2>&1 &
  DESK_HOLDER[$kind]=$!
  DESK_PIDS+=($!)
  desk_wait_for "the $kind to hold the text" 10 grep -q '^holding' "$DESK_TMP/hold-$kind"
}

desk_double_click() { # X Y
  desk_move_screen $((DESK_X0 + $1)) $((DESK_Y0 + $2))
  DESK_ACTION="double click $1 $2"
  xdotool click --repeat 2 --delay 80 1
  desk_settle
}

desk_key() { # KEY...
  DESK_ACTION="key $*"
  xdotool key --delay 40 "$@"
  desk_settle
}

# Types text as a user would, one key after another. xdotool types a character missing from the keyboard
# map by binding it to a spare key code for the moment of the key press; Qt's xcb platform may read that
# press after the binding has changed again, which loses or doubles characters. So every character beyond
# ASCII is first bound to a key code of its own for the rest of the journey (xkbcomp), and xdotool then
# finds it on the keyboard like any other key.
desk_type() {
  desk_bind_chars "$1"
  DESK_ACTION="type $1"
  xdotool type --delay 25 -- "$1"
  desk_settle
}

declare -A DESK_BOUND=()
DESK_SPARE=()
desk_bind_chars() {
  local text=$1 i c new=()
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    [ "$(printf '%d' "'$c")" -gt 126 ] || continue
    [ -z "${DESK_BOUND[$c]:-}" ] || continue
    DESK_BOUND[$c]=pending
    new+=("$c")
  done
  [ ${#new[@]} -gt 0 ] || return 0
  if [ ! -f "$DESK_TMP/keymap.xkb" ]; then
    xkbcomp -xkb "$DISPLAY" "$DESK_TMP/keymap.xkb" 2>/dev/null || desk_fail "cannot read the keyboard map"
    # Key codes 208 to 255 carry media keys nobody presses here.
    mapfile -t DESK_SPARE < <(sed -n 's/^ *<\(I2[0-5][0-9]\)> = \(20[89]\|2[1-5][0-9]\);.*/\1/p' "$DESK_TMP/keymap.xkb")
    : >"$DESK_TMP/bound"
  fi
  for c in "${new[@]}"; do
    [ ${#DESK_SPARE[@]} -gt 0 ] || desk_fail "no spare key code left for \"$c\""
    DESK_BOUND[$c]=${DESK_SPARE[0]}
    printf '%s U%04X\n' "${DESK_SPARE[0]}" "'$c" >>"$DESK_TMP/bound"
    DESK_SPARE=("${DESK_SPARE[@]:1}")
  done
  # The bound keys replace whatever those key codes had in the symbols section.
  awk -v bound="$DESK_TMP/bound" '
    BEGIN { while ((getline line < bound) > 0) { split(line, f, " "); sym[f[1]] = f[2] } }
    /^xkb_symbols/ { insym = 1 }
    insym && match($0, /key <[A-Z0-9]+>/) { name = substr($0, RSTART + 5, RLENGTH - 6); if (name in sym) next }
    insym && /^};/ { for (n in sym) printf "    key <%s> { [ %s ] };\n", n, sym[n]; insym = 0 }
    { print }' "$DESK_TMP/keymap.xkb" >"$DESK_TMP/keymap-bound.xkb"
  xkbcomp -w0 "$DESK_TMP/keymap-bound.xkb" "$DISPLAY" 2>"$DESK_TMP/xkbcomp.log" ||
    desk_fail "cannot bind keys: $(cat "$DESK_TMP/xkbcomp.log")"
  # The program reads the new map when the server tells it the map changed.
  sleep 0.3
}

# Screen position of the middle of grid cell (COL, ROW); rows count from 1 (row 1 is the first note row).
desk_cell_xy() {
  local col=$1 row=$2
  local x=$(((DESK_GRID_COL_X[col] + DESK_GRID_COL_X[col + 1]) / 2))
  local pairs=$(((row - 1) / 2))
  local y=$((DESK_GRID_TOP + pairs * (DESK_NOTE_ROW_H + DESK_EXPR_ROW_H)))
  if ((row % 2 == 1)); then
    y=$((y + DESK_NOTE_ROW_H / 2))
  else
    y=$((y + DESK_NOTE_ROW_H + DESK_EXPR_ROW_H / 2))
  fi
  echo "$x $y"
}

desk_click_cell() { # COL ROW
  # shellcheck disable=SC2046
  desk_click $(desk_cell_xy "$1" "$2")
}

# A click near the left edge of a cell (the caret then goes to the start of its text) or at its right end.
desk_click_cell_at() { # COL ROW DX (pixels from the cell's left edge)
  local xy
  read -r -a xy <<<"$(desk_cell_xy "$1" "$2")"
  desk_click $((DESK_GRID_COL_X[$1] + $3)) "${xy[1]}"
}

# Parts tree: desk_select_part N (1-based), desk_select_project.
desk_select_part() { desk_click "$DESK_TREE_X" $((DESK_TREE_PROJECT_Y + 20 * $1)); }
desk_select_project() { desk_click "$DESK_TREE_X" "$DESK_TREE_PROJECT_Y"; }

desk_button() { # CAPTION of a button of the tool strip under the grid
  [ -n "${DESK_BUTTON[$1]:-}" ] || desk_fail "no button \"$1\" in the harness"
  desk_click "${DESK_BUTTON[$1]}" "$DESK_BUTTON_Y"
}

desk_part_button() { # CAPTION of a button of the strip above the parts tree
  [ -n "${DESK_PART_BUTTON[$1]:-}" ] || desk_fail "no part button \"$1\" in the harness"
  # shellcheck disable=SC2086
  desk_click ${DESK_PART_BUTTON[$1]}
}

desk_keypad() { # CAPTION of an on-screen keyboard button
  [ -n "${DESK_KEYPAD[$1]:-}" ] || desk_fail "no keypad button \"$1\" in the harness"
  # shellcheck disable=SC2086
  desk_click ${DESK_KEYPAD[$1]}
}

desk_symbol() { # CAPTION of a symbol-panel button
  [ -n "${DESK_SYMBOL[$1]:-}" ] || desk_fail "no symbol button \"$1\" in the harness"
  # shellcheck disable=SC2086
  desk_click ${DESK_SYMBOL[$1]}
}

# Clicks the first button of the open palette "常用字符".
desk_palette_first() {
  local id X Y dx dy
  id=$(desk_wait_window '^常用字符$' 10)
  read -r X Y <<<"$(desk_window_origin "$id")"
  read -r dx dy <<<"$DESK_PALETTE_FIRST"
  desk_click_screen $((X + dx)) $((Y + dy))
}

# desk_write_gbk FILE TEXT: a text file in code page 936, as the program's own files are.
desk_write_gbk() { printf '%s' "$2" | iconv -f UTF-8 -t GBK >"$1"; }

desk_tab() { desk_click "${DESK_TAB[$1]}" "$DESK_TAB_Y"; }

desk_page() { # CAPTION of a page tab above the grid
  [ -n "${DESK_PAGE[$1]:-}" ] || desk_fail "no page \"$1\" in the harness"
  # shellcheck disable=SC2086
  desk_click ${DESK_PAGE[$1]}
}

# Double-clicks the quantity of row N (from 1) of the totals grid.
desk_totals_quantity_double_click() {
  desk_double_click "$DESK_TOTALS_QUANTITY_X" $((DESK_TOTALS_ROW1_Y + ($1 - 1) * DESK_TOTALS_ROW_H))
}

# desk_number_colour ROW: the background of the number cell of an item grid row, as rrggbb.
desk_number_colour() {
  local xy
  read -r -a xy <<<"$(desk_cell_xy 0 "$1")"
  desk_colour $((DESK_GRID_COL_X[0] + 4)) "${xy[1]}"
}

# desk_search_list_click N: clicks entry N (from 1) of the positioning combo's dropped list.
desk_search_list_click() {
  local xy
  read -r -a xy <<<"$DESK_SEARCH_LIST"
  desk_click "${xy[0]}" $((xy[1] + ($1 - 1) * DESK_SEARCH_LIST_ROW_H))
}

# desk_search_list_shown: "yes" when the positioning combo's list is dropped down (white where the grid's
# header is otherwise seen).
desk_search_list_shown() {
  local xy
  read -r -a xy <<<"$DESK_SEARCH_LIST"
  if [ "$(desk_colour "${xy[0]}" "${xy[1]}")" = ffffff ]; then echo yes; else echo no; fi
}

# desk_search_text_shown: "yes" when the positioning combo shows a text (anything but its white along the line).
desk_search_text_shown() {
  local x0 x1 y
  read -r x0 x1 y <<<"$DESK_SEARCH_TEXT"
  if [ "$("$DESK_PROBE" runs $((DESK_X0 + x0)) $((DESK_Y0 + y)) $((DESK_X0 + x1)) $((DESK_Y0 + y)) | wc -l)" -gt 1 ]; then
    echo yes
  else
    echo no
  fi
}

# Answers a message box: waits until a window titled TITLE has the keyboard focus and presses KEY on the
# keyboard (Return: the default button, Escape: cancel). Not "xdotool key --window": xdotool picks the
# keyboard or a message to the window for the press and the release apart, by where the focus is at that
# moment; the press closes the box, its release then goes to the closed box as a message, and the X server
# holds the key down and repeats it into the main window 0.66 s later.
# Returns when the window the box came from has the focus again.
desk_answer() { # TITLE_REGEX KEY
  desk_wait_focus "$1" >/dev/null
  desk_key "$2"
  desk_wait_gone "$1"
  desk_wait_for "the focus to come back from /$1/" 30 desk_focus_elsewhere "$1"
  desk_settle
}

# New project from the ledger: name typed, default parts 分部1..分部4, then opened in item-list mode.
desk_new_project() { # NAME
  local ledger
  ledger=$(desk_wait_window '^工程台帐$')
  local X Y
  read -r X Y <<<"$(desk_window_origin "$ledger")"
  # The ledger's side bar: "打开工程" first, "新建工程" below it.
  desk_click_screen $((X + 26)) $((Y + 51))
  desk_wait_focus '^新建工程$' >/dev/null
  # The name field has the focus; what it holds is read back through the clipboard before going on.
  local try
  for try in 1 2 3; do
    desk_key ctrl+a
    desk_type "$1"
    desk_key ctrl+a ctrl+c
    [ "$("$DESK_PROBE" clipboard)" = "$1" ] && break
    [ "$try" -lt 3 ] || desk_fail "the project name field holds \"$("$DESK_PROBE" clipboard)\", not \"$1\""
  done
  desk_key Return
  desk_wait_gone '^新建工程$'
  desk_wait_for "the ledger to list $1" 30 test -f "$DESK_FOLDER/工程文件/$1.qx"
  # The ledger lists the new project a moment after the dialog closes; "打开工程" before that opens nothing,
  # so it is clicked again until the project opens. An opening asks for the calculation method until that
  # question was answered once (its defaults: item-list mode, and not to ask again).
  local try opened="^禾岚衡筹簿软件 - \\[$1\\]" first="^计算方式设定\$"
  if grep -qsi '^tip=0' "$DESK_FOLDER/系统设置.ini"; then first=$opened; fi
  for try in 1 2 3 4 5; do
    desk_click_screen $((X + 26)) $((Y + 11))
    if desk_poll 5 desk_has_window "$first"; then break; fi
  done
  if [ "$first" != "$opened" ]; then desk_answer "$first" Return; fi
  desk_wait_focus "$opened" >/dev/null
  DESK_PROJECT=$DESK_FOLDER/工程文件/$1.qx
}

# Saves with Ctrl+S in the main window and waits until the project file is written anew.
desk_save() {
  local before
  before=$(stat -c %Y.%s "$DESK_PROJECT" 2>/dev/null || echo none)
  sleep 1.05 # file times have a resolution of a second here
  desk_wait_for "the main window to have the keyboard focus" 30 desk_focus_matches '^禾岚衡筹簿软件 - \['
  desk_key ctrl+s
  desk_wait_for "the project file to be saved" 30 desk_changed "$before"
}
desk_changed() { [ "$(stat -c %Y.%s "$DESK_PROJECT" 2>/dev/null || echo none)" != "$1" ]; }

# The saved project, one line per part ("part NAME") and per item
# ("item N|location|name|unit|expression|note|result").
desk_dump() { "$DESK_PROBE" dump "$DESK_PROJECT"; }

# desk_item PART_NAME N: the item line of item N of the part (empty when there is none).
desk_item() {
  desk_dump | awk -v part="part $1" -v n="item $2|" '
    /^part / { inpart = ($0 == part); next }
    inpart && index($0, n) == 1 { print; exit }'
}

# desk_field PART_NAME N FIELD: one field of an item; FIELD is location, name, unit, expr, note or result.
desk_field() {
  local line
  line=$(desk_item "$1" "$2")
  local -A index=([location]=2 [name]=3 [unit]=4 [expr]=5 [note]=6 [result]=7)
  awk -F'|' -v f="${index[$3]}" '{ print $f }' <<<"$line" | sed 's/[[:space:]]*$//'
}

# desk_expect WHAT ACTUAL EXPECTED
desk_expect() {
  if [ "$2" != "$3" ]; then
    if [ -n "${DESK_PROJECT:-}" ]; then
      echo "--- stored project" >&2
      desk_dump >&2 || true
    fi
    desk_fail "$1: expected \"$3\", got \"$2\""
  fi
  desk_log "ok: $1 = \"$3\""
}

desk_expect_field() { # PART N FIELD EXPECTED
  desk_expect "$1 item $2 $3" "$(desk_field "$1" "$2" "$3")" "$4"
}

# desk_check WHAT ACTUAL EXPECTED: like desk_expect, but the journey goes on; it fails at its end.
DESK_FAILURES=0
desk_check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL ($DESK_NAME): $1: expected \"$3\", got \"$2\"" >&2
    DESK_FAILURES=$((DESK_FAILURES + 1))
    if [ -n "${DESK_OUT:-}" ]; then
      mkdir -p "$DESK_OUT"
      "$DESK_PROBE" shot "$DESK_OUT/$DESK_NAME-$DESK_FAILURES.png" 2>/dev/null || true
    fi
    return 0
  fi
  desk_log "ok: $1 = \"$3\""
}

# desk_check_screen WHAT EXPECTED COMMAND...: like desk_check for what the screen shows (COMMAND prints it);
# the program may paint a moment after it has gone idle, so the screen is read again for up to 5 s until it
# shows EXPECTED.
desk_check_screen() {
  local what=$1 expected=$2 actual deadline=$((SECONDS + 5))
  shift 2
  while :; do
    actual=$("$@")
    if [ "$actual" = "$expected" ] || [ "$SECONDS" -ge "$deadline" ]; then break; fi
    sleep 0.1
  done
  desk_check "$what" "$actual" "$expected"
}

desk_check_field() { # PART N FIELD EXPECTED
  desk_check "$1 item $2 $3" "$(desk_field "$1" "$2" "$3")" "$4"
}

# desk_colour X Y: the colour of one pixel of the main window as rrggbb.
desk_colour() {
  local x=$((DESK_X0 + $1)) y=$((DESK_Y0 + $2))
  "$DESK_PROBE" runs "$x" "$y" "$x" "$y" | sed 's/.*#//'
}

# desk_cell_has_text COL ROW: "yes" when the cell shows something along its middle line, else "no".
desk_cell_has_text() {
  local xy runs
  read -r -a xy <<<"$(desk_cell_xy "$1" "$2")"
  local y=$((DESK_Y0 + xy[1]))
  runs=$("$DESK_PROBE" runs $((DESK_X0 + DESK_GRID_COL_X[$1] + 3)) "$y" $((DESK_X0 + DESK_GRID_COL_X[$1 + 1] - 3)) "$y" | wc -l)
  if [ "$runs" -gt 2 ]; then echo yes; else echo no; fi
}

# desk_row_highlighted ROW: "yes" when the grid shows the row as selected, that is drawn in a colour where an
# unselected row has its white or cream background (the quantity cell, left of its right-aligned number,
# where no editor opens) or the grey of the number column.
desk_row_highlighted() {
  local xy quantity number
  read -r -a xy <<<"$(desk_cell_xy 4 "$1")"
  quantity=$(desk_colour $((DESK_GRID_COL_X[4] + 4)) "${xy[1]}")
  read -r -a xy <<<"$(desk_cell_xy 0 "$1")"
  number=$(desk_colour $((DESK_GRID_COL_X[0] + 4)) "${xy[1]}")
  if { [ "$quantity" != ffffff ] && [ "$quantity" != fffbf0 ]; } || ! desk_is_grey "$number"; then
    echo yes
  else
    echo no
  fi
}

# desk_is_grey RRGGBB: a colour without hue (its three parts within 8 of each other).
desk_is_grey() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  local hi=$r lo=$r
  for c in $g $b; do
    ((c > hi)) && hi=$c
    ((c < lo)) && lo=$c
  done
  ((hi - lo <= 8))
}

desk_shot() { "$DESK_PROBE" shot "$@"; }

# desk_type_items NAME EXPRESSION [NAME EXPRESSION ...]: types items into the current, empty part as a user
# does: the first name into the first row, Enter to its expression, Enter on to the next item's name.
desk_type_items() {
  desk_click_cell 2 2
  while [ $# -ge 2 ]; do
    desk_type "$1"
    desk_key Return
    desk_type "$2"
    desk_key Return
    shift 2
  done
  desk_key Escape
}

# desk_select_all_then_keys COL: on the cells of column COL (1 location, 2 name) of items 1 to 12 of the part
# shown, each a click on the cell, Ctrl+A, one key, then x and Enter; the keys by item: 1 Left, 2 Right, 3 Home,
# 4 End, 5 Shift+Left, 6 Shift+Right, 7 Down, 10 Up, 11 Esc, 12 Tab (items 8 and 9 are where Down and Up go).
desk_select_all_then_keys() {
  local col=$1 item key
  for item in 1:Left 2:Right 3:Home 4:End 5:shift+Left 6:shift+Right 7:Down 10:Up 11:Escape 12:Tab; do
    key=${item#*:}
    desk_click_cell "$col" $((2 * ${item%%:*}))
    desk_key ctrl+a
    desk_key "$key"
    desk_type x
    desk_key Return
  done
}

# What the saved project stores derived from its items, one line per part ("part NAME"), per item
# ("state N|evaluated", "failed" or "not evaluated") and for the part's stored totals list
# ("totals [NAME QUANTITY] ...", "totals none" when it stores none).
desk_derived() { "$DESK_PROBE" derived "$DESK_PROJECT"; }

# desk_totals PART_NAME: the part's stored totals list as "[x 1] [y 5]" (a row's unit, when it has one, after
# its name), "none" when the part stores no list.
desk_totals() {
  desk_derived | awk -v part="part $1" '
    /^part / { inpart = ($0 == part); next }
    inpart && /^totals / { print substr($0, 8); exit }'
}

# desk_state PART_NAME N: the state item N of the part was saved with (evaluated, failed, not evaluated).
desk_state() {
  desk_derived | awk -v part="part $1" -v n="state $2|" '
    /^part / { inpart = ($0 == part); next }
    inpart && index($0, n) == 1 { print substr($0, length(n) + 1); exit }'
}

# desk_saved_by COMMAND...: runs a command that saves the project (a tool button's click, a close) and waits
# until the project file is written anew.
desk_saved_by() {
  local before
  before=$(stat -c %Y.%s "$DESK_PROJECT" 2>/dev/null || echo none)
  sleep 1.05 # file times have a resolution of a second here
  "$@"
  desk_wait_for "the project file to be saved" 30 desk_changed "$before"
}

# desk_wait_program_end [SECONDS]: waits until the program has ended (after it was told to close) and
# collects it; fails when it ended with an error.
desk_wait_program_end() {
  desk_wait_for "the program to end" "${1:-30}" desk_program_ended
  local status=0
  wait "$DESK_PROGRAM_PID" 2>/dev/null || status=$?
  [ "$status" -eq 0 ] || desk_fail "the program ended with status $status"
  desk_log "the program ended"
}
desk_program_ended() {
  local state
  state=$(awk '{ print $3 }' "/proc/$DESK_PROGRAM_PID/stat" 2>/dev/null || true)
  [ -z "$state" ] || [ "$state" = Z ]
}

# desk_keep_shot NAME: a screenshot of the screen as DESK_SHOTS/NAME.png, when DESK_SHOTS names a folder.
desk_keep_shot() {
  [ -n "${DESK_SHOTS:-}" ] || return 0
  mkdir -p "$DESK_SHOTS"
  desk_settle 0.3
  desk_shot "$DESK_SHOTS/$1.png"
}

# desk_open_from_ledger NAME: in the ledger shown, opens the project it has selected (the one opened last),
# named NAME, with its side bar's "打开工程", and waits until the main window shows it.
desk_open_from_ledger() {
  local ledger X Y try opened="^禾岚衡筹簿软件 - \\[$1\\]"
  ledger=$(desk_wait_window '^工程台帐$')
  read -r X Y <<<"$(desk_window_origin "$ledger")"
  for try in 1 2 3 4 5; do
    desk_click_screen $((X + 26)) $((Y + 11))
    if desk_poll 5 desk_has_window "$opened"; then break; fi
  done
  desk_wait_focus "$opened" >/dev/null
}

desk_tool() { # CAPTION of a button of the main window's tool bar
  [ -n "${DESK_TOOL[$1]:-}" ] || desk_fail "no tool button \"$1\" in the harness"
  desk_click "${DESK_TOOL[$1]}" "$DESK_TOOL_Y"
}

# desk_expression_green ROW: "yes" when the expression cell of the grid row shows text in a green (the colour
# of an evaluated item), else "no"; read along a few lines through the middle of the cell.
desk_expression_green() {
  local xy y colour r g b
  read -r -a xy <<<"$(desk_cell_xy 5 "$1")"
  for y in $((xy[1] - 3)) $((xy[1] - 1)) $((xy[1] + 1)) $((xy[1] + 3)); do
    while read -r colour; do
      r=$((16#${colour:0:2})) g=$((16#${colour:2:2})) b=$((16#${colour:4:2}))
      if ((g > r + 40 && g > b + 40)); then
        echo yes
        return
      fi
    done < <("$DESK_PROBE" runs $((DESK_X0 + DESK_GRID_COL_X[5] + 3)) $((DESK_Y0 + y)) \
      $((DESK_X0 + DESK_GRID_COL_X[6] - 3)) $((DESK_Y0 + y)) | sed 's/.*#//')
  done
  echo no
}
