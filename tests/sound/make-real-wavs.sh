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

for pcm in espeak sox_u8 sox_s16_stereo sox_s24_pcm espeak_u8 espeak_list sndfile_s16; do
  sox "$pcm.wav" -t raw "$pcm.raw"
done
