#!/usr/bin/env bash
# Printing a project's reports with no printer: each report's print dialog proposes a file of its own (the
# project's name, the report's and the part's where the report is one part's), so accepting every proposal
# keeps every report; so does a print from each report's preview. A part named with a slash gives a file name without it. Each file is read back with
# pdftotext.
source "$(dirname "$0")/desktop_lib.sh"
command -v pdftotext >/dev/null || { echo "skipped: pdftotext is not installed"; exit "$DESK_SKIP"; }

# From the print dialog's client area: the project's check box in the tree, the boxes 打印计算式表封面 and
# 打印规格工程量汇总表.
PRINT_ROOT="40 20"
PRINT_JSS_COVER="280 22"
PRINT_TOTALS="280 337"
# 打印 in a preview's tool bar, from the preview's client area.
PREVIEW_PRINT="619 17"
# 更名 above the parts tree, from the main window's client area.
RENAME_PART="87 72"

desk_start
desk_new_project 印楼
desk_type_items 挖土方 '2*3'
desk_select_part 2
desk_type_items 砖墙 '4*5'
desk_click "${RENAME_PART% *}" "${RENAME_PART#* }"
desk_wait_focus '^重命名分部$' >/dev/null
desk_key ctrl+a
desk_type '二/层'
desk_key Return
desk_wait_gone '^重命名分部$'
desk_save

desk_key ctrl+p
dialog=$(desk_wait_focus '^印楼$')
read -r DX DY <<<"$(desk_window_origin "$dialog")"
dialog_click() { desk_click_screen $((DX + $1)) $((DY + $2)); }
# The project's box shows part 2 ticked (the part selected); a click clears it, the next ticks every part.
dialog_click $PRINT_ROOT
dialog_click $PRINT_ROOT
dialog_click $PRINT_JSS_COVER
dialog_click $PRINT_TOTALS
window_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

# Previewed (预览): the reports come one after the other; printing from a preview proposes the report's own
# file as well. The cover and the first sheet are printed from their previews, then every preview is closed.
desk_key alt+v
for report in 1 2 3 4; do
  preview=$(desk_wait_focus '^工程量(计算书|汇总表)')
  if [ "$report" -le 2 ]; then
    read -r PX PY <<<"$(desk_window_origin "$preview")"
    desk_click_screen $((PX + ${PREVIEW_PRINT% *})) $((PY + ${PREVIEW_PRINT#* }))
    printer=$(desk_wait_focus '^打印$')
    desk_key Return
    desk_wait_for "the print dialog of preview $report to close" 30 window_gone "$printer"
    desk_wait_focus '^工程量计算书' >/dev/null
  fi
  desk_key Escape
  desk_wait_for "preview $report to close" 30 window_gone "$preview"
done
desk_wait_focus '^印楼$' >/dev/null
desk_check "files printed from the previews" "$(cd "$HOME" && ls ./*.pdf | sort | tr '\n' ' ')" \
  "./印楼-工程量计算书(标底)-分部1.pdf ./印楼-工程量计算书(标底)-封面.pdf "
rm -f "$HOME"/*.pdf

# Printed (打印): four reports, the cover, a calculation sheet per part with items, the totals. Each print
# dialog is accepted with Return as it comes.
desk_key alt+p
for report in 1 2 3 4; do
  printer=$(desk_wait_focus '^打印$')
  desk_key Return
  desk_wait_for "print dialog $report to close" 30 window_gone "$printer"
done
desk_wait_focus '^印楼$' >/dev/null

pdf_text() { pdftotext -enc UTF-8 "$HOME/$1" - 2>/dev/null | tr -d ' \n\f'; }
desk_check "files printed" "$(cd "$HOME" && ls ./*.pdf | sort | tr '\n' ' ')" \
  "./印楼-工程量汇总表(标底).pdf ./印楼-工程量计算书(标底)-二_层.pdf ./印楼-工程量计算书(标底)-分部1.pdf ./印楼-工程量计算书(标底)-封面.pdf "
for check in "封面:项目名称：印楼:1" "分部1:印楼->【分部1】:1" "分部1:挖土方:1" "分部1:砖墙:0" "二_层:印楼->【二/层】:1" \
  "二_层:砖墙:1" "二_层:挖土方:0"; do
  IFS=: read -r part text count <<<"$check"
  desk_check "\"$text\" in the report of $part" "$(pdf_text "印楼-工程量计算书(标底)-$part.pdf" | grep -c -F "$text")" "$count"
done
desk_check "text of the totals" "$(pdf_text "印楼-工程量汇总表(标底).pdf" | grep -c -F '工程量汇总表(标底)')" 1
