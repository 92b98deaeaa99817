#!/usr/bin/env bash
# The Linux saver beside grammar and settings files that are no files to read (a FIFO, a device) or
# far too big: it never waits in an open or reads for ever, it shows the error box or its defaults
# at once, and its memory stays small. Usage: hostile_files_e2e_test.sh JACASSINE GRAMMAR
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e_lib.sh"
exe_src=$1
grammar_src=$2
e2e_begin

cp "$exe_src" "$work/jacassine"
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
use_display 1280x1024

# The resident memory of process $1, in MB.
rss_mb() { awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$1/status" 2>/dev/null || echo 0; }

# Starts the saver in $work with grammar and settings as they are there; checks that a window whose
# name is exactly $1 shows within 10 s (xdotool's own match ignores case, and the error box,
# "jacassine", must not be taken for the saver, "Jacassine"), with the saver's memory under 400 MB
# all the while (a saver reading /dev/zero is stopped there); $2 says what is beside it.
expect_window() {
  local id found= peak=0 rss
  xdotool mousemove 300 300
  "$work/jacassine" /S &
  saver=$!
  pids+=("$saver")
  for _ in $(seq 100); do
    rss=$(rss_mb "$saver")
    [ "$rss" -gt "$peak" ] && peak=$rss
    [ "$peak" -ge 400 ] && break
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && found=$id
    done
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] && ok "$2: '$1' shows" || fail "$2: no window '$1' within 10 s"
  [ "$peak" -lt 400 ] && ok "$2: memory $peak MB" || fail "$2: memory $peak MB and growing"
  kill "$saver" 2>/dev/null || true
  wait "$saver" 2>/dev/null || true
  saver=
}

printf '[Tirage]\nIntervalle=500\n' >"$work/jacassine.ini"

mkfifo "$work/jacassine.gra"
expect_window jacassine "a FIFO nobody writes to as the grammar"
rm "$work/jacassine.gra"

ln -s /dev/zero "$work/jacassine.gra"
expect_window jacassine "a link to /dev/zero as the grammar"
rm "$work/jacassine.gra"

# One byte over the limit, sparse: the size alone refuses it.
printf '[Phrase]\n "x"\n;' >"$work/jacassine.gra"
truncate -s $((16 * 1024 * 1024 + 1)) "$work/jacassine.gra"
expect_window jacassine "a grammar over 16 MB"

cp "$grammar_src" "$work/jacassine.gra"
rm "$work/jacassine.ini"
mkfifo "$work/jacassine.ini"
expect_window Jacassine "a FIFO as the settings file"
rm "$work/jacassine.ini"
ln -s /dev/zero "$work/jacassine.ini"
expect_window Jacassine "a link to /dev/zero as the settings file"

finish_checks "all hostile file checks passed"
