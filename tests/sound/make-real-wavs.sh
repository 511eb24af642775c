#!/bin/sh
# Makes WAVE files with tools that are not ours (sox, espeak-ng, libsndfile's
# programs) in the formats the reader meets in the wild, and beside each PCM
# file the raw samples as sox decodes them, for comparison.
# Usage: make-real-wavs.sh OUTDIR
set -eu
out=$1
mkdir -p "$out"
cd "$out"
tone="synth 0.25 sine 440:880"

espeak-ng -w espeak.wav "ten"
sox -n -r 8000 -c 1 -b 8 -e unsigned-integer sox_u8.wav $tone
sox -n -r 44100 -c 2 -b 16 sox_s16_stereo.wav $tone
sox -n -t wavpcm -r 22050 -c 1 -b 24 sox_s24_pcm.wav $tone
sox -n -r 22050 -c 1 -b 24 sox_s24_extensible.wav $tone
sox -n -r 22050 -c 1 -e floating-point -b 32 sox_f32.wav $tone
sox -n -r 8000 -c 1 -e a-law sox_alaw.wav $tone
sox -n -r 8000 -c 1 -e u-law sox_ulaw.wav $tone
sox -n -r 8000 -c 1 -e ima-adpcm sox_ima_adpcm.wav $tone
sox -n -r 8000 -c 1 -e ms-adpcm sox_ms_adpcm.wav $tone
sox -n -r 8000 -c 1 -e gsm-full-rate sox_gsm.wav $tone
sox espeak.wav -b 8 espeak_u8.wav
# LIST INFO after the data, as libsndfile writes it; a PEAK chunk before the
# data of a float file.
sndfile-metadata-set --str-title "ten" --str-comment "spoken by espeak-ng" espeak.wav espeak_list.wav
sndfile-convert -float32 sox_s16_stereo.wav sndfile_f32_peak.wav
sndfile-convert -pcm16 sox_u8.wav sndfile_s16.wav

# LIST INFO before the data, as sndfile-convert writes it, under the RIFF
# size of a writer that forgot the LIST chunk: the data chunk ends past the
# RIFF size, inside the file. The samples are decoded before the size is cut.
sndfile-convert -pcm16 espeak_list.wav sndfile_list_outside_riff.wav
sox sndfile_list_outside_riff.wav -t raw sndfile_list_outside_riff.raw
offset_of() { grep -obUa "$1" "$2" | head -n 1 | cut -d: -f1; }
u32_at() { od -An -tu4 -j "$1" -N 4 "$2" | tr -d ' '; }
le32() {
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
file=sndfile_list_outside_riff.wav
list=$(offset_of LIST $file)
data=$(offset_of data $file)
[ -n "$list" ] && [ -n "$data" ] && [ "$list" -lt "$data" ] || { echo "$file: no LIST chunk before the data" >&2; exit 1; }
list_bytes=$((8 + $(u32_at $((list + 4)) $file)))
le32 $(($(wc -c <$file) - 8 - list_bytes)) | dd of=$file bs=1 seek=4 count=4 conv=notrunc 2>/dev/null

for pcm in espeak sox_u8 sox_s16_stereo sox_s24_pcm espeak_u8 espeak_list sndfile_s16; do
  sox "$pcm.wav" -t raw "$pcm.raw"
done
