#!/bin/sh
# Checks that every voice callout file is understood: pocketsphinx, an offline
# speech recognizer that owes nothing to the voice that spoke the files, is
# limited by a grammar to the thirteen callout phrases and must name each
# file's own phrase. Exits 77 (skipped) when the recognizer, its US English
# model or sox is missing (scripts/install-deps.sh installs them).
# Usage: recognize-callouts.sh SOUNDS_DIR CALLOUTS_TABLE
set -eu
sounds=$1
table=$2
model=${GAUGES_POCKETSPHINX_MODEL:-/usr/share/pocketsphinx/model/en-us}

skip() { echo "SKIPPED: $1 (scripts/install-deps.sh installs it)"; exit 77; }
command -v pocketsphinx_continuous >/dev/null || skip "pocketsphinx_continuous (package pocketsphinx) is missing"
[ -f "$model/en-us/mdef" ] && [ -f "$model/cmudict-en-us.dict" ] ||
  skip "the US English model (package pocketsphinx-en-us) is missing from $model"
command -v sox >/dev/null || skip "sox is missing"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The grammar: one public rule, the phrases of the table as alternatives.
phrases=$(grep -v '^#' "$table" | sed -n 's/^[^ ]* \(.*\)$/\1/p' | paste -sd '|' - | sed 's/|/ | /g')
printf '#JSGF V1.0;\ngrammar callouts;\npublic <callout> = %s;\n' "$phrases" >"$work/callouts.gram"

count=0
wrong=0
while read -r file words; do
  case $file in '' | '#'*) continue ;; esac
  count=$((count + 1))
  # The recognizer's model wants 16 kHz, mono, 16 bits. Without dither
  # (-D): sox's dither is random noise, new on every run, so the recognizer
  # would hear a slightly different file each time.
  sox -D "$sounds/$file" -r 16000 -c 1 -b 16 -e signed-integer "$work/heard.wav"
  heard=$(pocketsphinx_continuous -infile "$work/heard.wav" -jsgf "$work/callouts.gram" \
    -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" -logfn /dev/null |
    tr '\n' ' ' | sed 's/  */ /g; s/^ //; s/ $//')
  if [ "$heard" = "$words" ]; then
    echo "ok     $file: \"$heard\""
  else
    echo "WRONG  $file: heard \"$heard\", says \"$words\""
    wrong=$((wrong + 1))
  fi
done <"$table"

[ "$count" -gt 0 ] || { echo "no callouts in $table"; exit 1; }
echo "$((count - wrong)) of $count callouts understood"
[ "$wrong" -eq 0 ]
