#!/usr/bin/env bash
# The grammar tool as authors run it: exit statuses, encodings, seeds and errors.
set -u
tool=$1
data=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

printf '[Phrase]\n [A]+" "+[B]+"."\n[A]\n "le/l\x27 "+[N]\n[N]\n "arbre"\n "chat"\n "\xe9t\xe9"\n[B]\n "pousse"\n "dort"\n;\n' > "$dir/g.gra"

out=$("$tool" sample "$dir/g.gra" -n 50 --seed 7); check "sample exit" 0 $?
check "sample count" 50 "$(printf '%s\n' "$out" | wc -l)"
check "same seed, same sentences" "$out" "$("$tool" sample "$dir/g.gra" -n 50 --seed 7)"
check "output is UTF-8" 1 "$(printf '%s\n' "$out" | grep -c -m1 $'L\'\xc3\xa9t\xc3\xa9')"
raw=$("$tool" sample "$dir/g.gra" -n 50 --seed 7 --raw)
check "raw keeps the bytes" 1 "$(printf '%s\n' "$raw" | LC_ALL=C grep -c -m1 $'L\'\xe9t\xe9')"
check "no pair left" 0 "$(printf '%s\n' "$out" | grep -c /)"

check "finish arguments" "L'arbre pousse.|Le chat." "$("$tool" finish "le/l' arbre pousse." "le/l' chat." | paste -sd'|')"
check "finish UTF-8 stdin" "L'Égypte.|À minuit." "$(printf "le/l' Égypte.\nà minuit.\n" | "$tool" finish | paste -sd'|')"
check "finish raw" $'L\'\xc9gypte.' "$(printf "le/l' \xc9gypte." | "$tool" finish --raw)"

err=$("$tool" sample "$dir/missing.gra" 2>&1 >/dev/null); status=$?
check "missing file status" 1 $status
check "missing file message" "jacassine-grammar: Ne peut ouvrir le fichier $dir/missing.gra" "$err"
printf '[Phrase]\n "x"\n' > "$dir/overrun.gra"
err=$("$tool" sample "$dir/overrun.gra" 2>&1 >/dev/null); status=$?
check "overrun status" 1 $status
check "overrun message" "jacassine-grammar: Index de liste hors limites (2)" "$err"

"$tool" >/dev/null 2>&1; check "no command" 2 $?
"$tool" sample >/dev/null 2>&1; check "no file" 2 $?
"$tool" sample "$dir/g.gra" -n x >/dev/null 2>&1; check "bad count" 2 $?
"$tool" sample "$dir/g.gra" --bogus >/dev/null 2>&1; check "bad option" 2 $?
"$tool" frobnicate >/dev/null 2>&1; check "bad command" 2 $?
"$tool" --help | grep -q sample; check "help" 0 $?

out=$("$tool" check "$dir/g.gra"); check "check clean" "0|" "$?|$out"
printf '[Phrase]\n "le "+[Nom\xe9]\n[Lost]\n "x"\n;\n' > "$dir/bad.gra"
out=$(cd "$dir" && "$tool" check bad.gra); status=$?
check "check error status" 1 $status
check "check lines" "bad.gra:2: error: no rule named '[Nomé]': this reference shows \"**erreur**\"|bad.gra:3: warning: rule '[Lost]' is never reached from [Phrase]" "$(printf '%s\n' "$out" | paste -sd'|')"
printf '[Phrase]\n "x"\n[Lost]\n "y"\n;\n' > "$dir/warn.gra"
"$tool" check "$dir/warn.gra" >/dev/null; check "check warnings only" 0 $?
"$tool" check "$dir/missing.gra" >/dev/null 2>&1; check "check missing file" 1 $?
"$tool" check >/dev/null 2>&1; check "check usage" 2 $?
printf '[Phrase]\n "Tom && &J\xe9r\xf4me."\n;\n' > "$dir/amp.gra"
check "sample keeps the ampersands" "Tom && &Jérôme." "$("$tool" sample "$dir/amp.gra")"
check "sample --shown draws them" "Tom & Jérôme.|Tom & J"$'\xe9'"r"$'\xf4'"me." \
  "$("$tool" sample "$dir/amp.gra" --shown)|$("$tool" sample "$dir/amp.gra" --shown --raw)"
out=$("$tool" check "$dir/amp.gra"); status=$?
check "check lone ampersand" "0|$dir/amp.gra:2: warning: lone '&' in 'Tom && &Jérôme.'" "$status|${out%%: the saver*}"
out=$("$tool" stats "$dir/g.gra"); check "stats status" 0 $?
check "stats count" 1 "$(printf '%s\n' "$out" | grep -c '^raw sentences (derivations): 6$')"
check "stats shares" 1 "$(printf '%s\n' "$out" | grep -c '^  2: 100.00% of draws, 100.00% of sentences (6)')"
"$tool" stats >/dev/null 2>&1; check "stats usage" 2 $?
out=$("$tool" stats "$dir/g.gra" --sample 300 --seed 4); check "stats sample status" 0 $?
check "stats sample count" 1 "$(printf '%s\n' "$out" | grep -c '^sampled sentences: 300, different: 6 ')"
check "stats sample shape" 1 "$(printf '%s\n' "$out" | grep -c '^  100.00%  100.00%  2: ')"
check "stats sample words" 1 "$(printf '%s\n' "$out" | grep -c '^ *[0-9]*  in [0-9.]*% of sentences  pousse$')"
"$tool" stats "$dir/g.gra" --seed 4 >/dev/null 2>&1; check "stats seed without sample" 2 $?
"$tool" stats "$dir/g.gra" --sample >/dev/null 2>&1; check "stats sample without number" 2 $?

# A UTF-8 file, with a byte order mark, draws what its Windows-1252 twin draws.
printf '\xef\xbb\xbf[Phrase]\n [A]+" "+[B]+"."\n[A]\n "le/l\x27 "+[N]\n[N]\n "arbre"\n "chat"\n "\xc3\xa9t\xc3\xa9"\n[B]\n "pousse"\n "dort"\n;\n' > "$dir/utf8.gra"
check "UTF-8 grammar" "$("$tool" sample "$dir/g.gra" -n 50 --seed 7 --raw)" "$("$tool" sample "$dir/utf8.gra" -n 50 --seed 7 --raw)"
out=$("$tool" check "$dir/utf8.gra"); check "UTF-8 checks clean" "0|" "$?|$out"
printf '[Phrase]\n "caf\xc3\xa9\xe2\x80\xaf?"\n;\n' > "$dir/narrow.gra"
check "no Windows-1252 form shows ?" "Café??" "$("$tool" sample "$dir/narrow.gra")"
out=$("$tool" check "$dir/narrow.gra"); status=$?
check "no Windows-1252 form is an error" "1|$dir/narrow.gra:2: error: character U+202F" "$status|${out%% has no*}"

sample=$("$tool" sample "$data/jacassine.gra" -n 200 --seed 1); check "starter grammar" 0 $?
check "starter has no error text" 0 "$(printf '%s\n' "$sample" | grep -c 'erreur')"

if [ $failures -eq 0 ]; then echo "tool tests passed"; else echo "$failures tool checks failed"; exit 1; fi
