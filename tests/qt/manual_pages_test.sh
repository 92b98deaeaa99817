#!/usr/bin/env bash
# The manual pages against the programs: every switch jacassine(1) names, without a display and on
# one, ends with the status its EXIT STATUS gives; jacassine-grammar(1) names the commands and
# options the tool's --help gives, and its statuses are the tool's.
# Usage: manual_pages_test.sh JACASSINE JACASSINE_GRAMMAR SOURCE_DIR
set -euo pipefail
saver=$1 tool=$2 source_dir=$3
pages=$source_dir/packaging/linux
source "$source_dir/tests/support/e2e_lib.sh"
e2e_begin
# No running saver of the desk's to recall, no settings of the user's.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset XSCREENSAVER_WINDOW QT_QPA_PLATFORM

# The lines of section $2 of page $1, up to the next section.
section() { sed -n "/^\\.SH $2\$/,/^\\.SH /{/^\\.SH /!p}" "$pages/$1"; }
# The switches and options a page's text names: /S, /P:, --root, -n..., with roff's \- as -.
switches() { sed 's/\\-/-/g' | grep -oE '(^|[][ "(])(/[A-Z]:?|--?[a-z][a-z-]*)' | grep -oE '[-/].*' | sort -u; }
# The statuses an EXIT STATUS section lists.
statuses() { section "$1" 'EXIT STATUS' | grep -A1 '^\.TP' | grep -oE '^\.B [0-9]+$' | cut -d' ' -f2 | tr '\n' ' '; }

# jacassine(1).
page_switches=$( { section jacassine.1.in SYNOPSIS; section jacassine.1.in OPTIONS | grep -E '^\.(B|BR|BI) '; } | switches)
[ -n "$page_switches" ] || fail "no switch found in jacassine(1)"
[ "$(statuses jacassine.1.in)" = "0 1 2 " ] || fail "jacassine(1) lists the statuses $(statuses jacassine.1.in)"

# Without any display, whatever is asked: one line of its own on the standard error stream, status 1.
for switch in $page_switches "" /x; do
  status=0
  argument=0x1  # a window for the hosted switches; a time for the idle watcher
  [ "$switch" != --idle ] || argument=60
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 30 "$saver" $switch $argument >"$work/out" 2>"$work/err" || status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" = 1 ] && [ "$lines" = 1 ] && [ ! -s "$work/out" ] && grep -q '^jacassine: ' "$work/err"; then
    ok "no display, '$switch': status 1, $(cat "$work/err")"
  else
    fail "no display, '$switch': status $status, $lines line(s): $(head -c 300 "$work/err")"
  fi
done
# A display that does not answer (no server listens on display 65000): the same.
status=0
DISPLAY=:65000 timeout 30 "$saver" /S >/dev/null 2>"$work/err" || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] && ok "a display that does not answer: status 1" ||
  fail "a display that does not answer: status $status, $(head -c 300 "$work/err")"

use_display 1280x1024
# The hosted switches, with a window that does not exist: status 1 and the error on stderr (their
# ends by signal, with 0, are in hosted_e2e_test.sh).
for switch in $page_switches; do
  case $switch in /S | /C | /C: | --idle) continue ;; esac
  status=0
  if [[ $switch == *: ]]; then
    timeout 30 "$saver" "${switch}0x7ffffff" 2>"$work/err" || status=$?
  elif [[ $switch == *root ]]; then
    XSCREENSAVER_WINDOW=0x7ffffff timeout 30 "$saver" "$switch" 2>"$work/err" || status=$?
  else
    timeout 30 "$saver" "$switch" 0x7ffffff 2>"$work/err" || status=$?
  fi
  [ "$status" = 1 ] && grep -q 'introuvable' "$work/err" && ok "'$switch' with no such window: status 1" ||
    fail "'$switch' with no such window: status $status, $(head -c 300 "$work/err")"
done
# A first argument that asks for nothing ends at once with 0.
status=0
timeout 30 "$saver" /x || status=$?
[ "$status" = 0 ] && ok "'/x' on a display: status 0" || fail "'/x' on a display: status $status"
# The saver and the dialog show a window; a mouse move ends the saver, Escape the dialog, with 0.
for switch in /S /C; do
  "$saver" "$switch" &
  pid=$!
  pids+=("$pid")
  if timeout 30 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null 2>&1; then
    if [ "$switch" = /S ]; then xdotool mousemove_relative 40 40; else xdotool key Escape; fi
    wait_end "$pid" 20 && [ "$status" = 0 ] && ok "'$switch' showed its window, then ended with 0" ||
      fail "'$switch' ended with status ${status:-none}"
  else
    fail "'$switch' showed no window"
  fi
  kill "$pid" 2>/dev/null || true
done

# jacassine-grammar(1): the same commands and options as --help, and its statuses.
page_options=$( { section jacassine-grammar.1.in SYNOPSIS; section jacassine-grammar.1.in OPTIONS; } | switches | tr '\n' ' ')
help_options=$("$tool" --help | switches | tr '\n' ' ')
[ "$page_options" = "$help_options" ] && ok "jacassine-grammar(1) and --help name the options $page_options" ||
  fail "jacassine-grammar(1) names the options '$page_options', --help '$help_options'"
commands() { grep -oE '(^\.B jacassine\\-grammar |^  )(sample|finish|check|stats)' | grep -oE '[a-z]+$' | tr '\n' ' '; }
[ "$(section jacassine-grammar.1.in SYNOPSIS | commands)" = "$("$tool" --help | commands)" ] ||
  fail "jacassine-grammar(1) and --help name other commands"
[ "$(statuses jacassine-grammar.1.in)" = "0 1 2 " ] ||
  fail "jacassine-grammar(1) lists the statuses $(statuses jacassine-grammar.1.in)"
grammar=$source_dir/data/jacassine.gra
printf '[Phrase]\n "un "+[Nom]\n;\n' >"$work/broken.gra"
while IFS='|' read -r expected what; do
  status=0
  eval "\"\$tool\" $what" >/dev/null 2>&1 || status=$?
  [ "$status" = "$expected" ] && ok "jacassine-grammar $what: $status" ||
    fail "jacassine-grammar $what: status $status, the manual says $expected"
done <<'CASES'
0|sample "$grammar" -n 2 --seed 1 --raw --shown
0|stats "$grammar" --sample 20 --seed 1 --top 3
0|finish --raw "le/l' ami"
0|check "$grammar"
1|check "$work/broken.gra"
1|sample "$work/missing.gra"
2|sample "$grammar" --no-such-option
2|
CASES

finish_checks "the manual pages agree with the programs"
