#!/usr/bin/env bash
# Project files that do not read: an empty one and a truncated one are refused by "导入工程" with the reason,
# and the ledger keeps no entry for them; a project whose file was emptied outside the program says why it
# does not open. The texts themselves are checked by the ledger's and the main window's tests; here each box
# must come up where it did not before, and with DESK_SHOTS set a screenshot of each is kept to look at.
source "$(dirname "$0")/desktop_lib.sh"
desk_start
desk_new_project 源

shot() { if [ -n "${DESK_SHOTS:-}" ]; then mkdir -p "$DESK_SHOTS" && desk_shot "$DESK_SHOTS/$1.png"; fi; }

ledger_side() { # Y offset of an item of the ledger's side bar (40 px apart, "打开工程" first)
  local ledger X Y
  ledger=$(desk_wait_focus '^工程台帐$')
  read -r X Y <<<"$(desk_window_origin "$ledger")"
  desk_click_screen $((X + 26)) $((Y + $1))
}

import_file() { # PATH: "导入工程" with the file typed into its dialog
  ledger_side 131
  desk_wait_focus '^导入工程文件$' >/dev/null
  desk_type "$1"
  desk_accept_file_dialog
  desk_wait_focus '^禾岚提示$' >/dev/null
}

# Back to the ledger: the project closes (and is saved); then its file is made a truncated copy and an empty one.
desk_key ctrl+o
desk_wait_focus '^工程台帐$' >/dev/null
size=$(stat -c %s "$DESK_PROJECT")
head -c $((size / 2)) "$DESK_PROJECT" >"$DESK_TMP/截断.qx"
: >"$DESK_TMP/空白.qx"

import_file "$DESK_TMP/空白.qx"
shot 01-import-empty
desk_answer '^禾岚提示$' Return

import_file "$DESK_TMP/截断.qx"
shot 02-import-truncated
desk_answer '^禾岚提示$' Return
desk_check "files imported" "$(ls "$DESK_FOLDER/工程文件" | grep -c '^空白\|^截断' || true)" 0

# The project's own file emptied outside the program: opening it says why nothing opens.
: >"$DESK_PROJECT"
ledger_side 11
desk_wait_focus '^提示$' >/dev/null
shot 03-open-empty
desk_answer '^提示$' Return
desk_check "the project's file left as it was" "$(stat -c %s "$DESK_PROJECT")" 0
