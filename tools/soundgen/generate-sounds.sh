#!/usr/bin/env bash
# Writes the gauges' sound files into the folder given (default: sounds/ of
# the repository): the ADI's voice callouts (callouts.txt), spoken by flite,
# and the switch, click, push-button and flag sounds, shaped from noise and
# tones by sox. Every file is a plain PCM RIFF WAVE, 22050 Hz, 16 bits, mono.
# flite has no randomness and sox runs in its repeatable mode, so the same
# tools give the same bytes.
set -euo pipefail

out=${1:-$(cd "$(dirname "$0")/../.." && pwd)/sounds}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tool in flite sox; do
  command -v "$tool" >/dev/null || { echo "generate-sounds: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done

rate=22050
pcm=(-r "$rate" -b 16 -c 1 -e signed-integer)

# A voice callout: flite's male US voice "rms" speaks the words a fifth
# slower than its default, sox trims the silence around them, narrows the
# band to a cockpit speaker's and levels it. The voice and the pace are those
# under which a speech recognizer limited to the thirteen phrases hears every
# callout right, also a little faster, slower, quieter or in noise; espeak-ng's
# voices lost "minimums" (heard as "thirty") and, in this band, "ten".
voice() {
  local file=$1 words=$2
  flite -voice rms --setf duration_stretch=1.2 -t "$words" -o "$work/voice.wav"
  sox -R "$work/voice.wav" "${pcm[@]}" "$out/$file" \
    gain -6 highpass 300 lowpass 3400 \
    silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
    norm -1 pad 0.02 0.05
}

# One short burst: `noise` or a tone in Hz, its length, the band it is
# filtered to, its level in dB and how long before it starts.
burst() {
  local target=$1 source=$2 seconds=$3 low=$4 high=$5 gainDb=$6 delay=$7
  sox -R -n "${pcm[@]}" "$target" synth "$seconds" $source \
    gain -6 sinc "$low-$high" fade l 0 "$seconds" "$seconds" gain "$gainDb" pad "$delay" 0
}

# Mixes the bursts into one file, levelled and with a little room after it.
mix() {
  local file=$1; shift
  sox -R -m "$@" "${pcm[@]}" "$out/$file" norm -1 pad 0 0.03
}

while read -r file words; do
  case $file in '' | '#'*) continue ;; esac
  voice "$file" "$words"
done <"$(dirname "$0")/callouts.txt"

# Toggle switch: the lever's sharp snap over its centre, a metallic ring,
# and the softer knock of the lever coming to rest.
burst "$work/snap.wav" noise 0.012 1800 9000 0 0
burst "$work/ring.wav" "sine 3100" 0.05 2000 5000 -12 0
burst "$work/rest.wav" noise 0.02 600 4000 -8 0.028
mix qvSwitchThrow.wav "$work/snap.wav" "$work/ring.wav" "$work/rest.wav"

# General click: one short, bright tick with a faint ping.
burst "$work/tick.wav" noise 0.008 2500 10000 0 0
burst "$work/ping.wav" "sine 4200" 0.02 3000 6000 -14 0
mix qvGenClick.wav "$work/tick.wav" "$work/ping.wav"

# Push button: the press and, a moment later, the release, both duller
# than a switch.
burst "$work/press.wav" noise 0.015 700 5000 0 0
burst "$work/thud.wav" "sine 900" 0.03 400 2000 -10 0
burst "$work/release.wav" noise 0.012 900 6000 -5 0.11
mix qvPushButton.wav "$work/press.wav" "$work/thud.wav" "$work/release.wav"

# Flag click: a warning flag's solenoid, a low clack with a short rattle.
burst "$work/clack.wav" noise 0.02 300 3000 0 0
burst "$work/body.wav" "sine 420" 0.045 200 1200 -6 0
burst "$work/rattle.wav" noise 0.01 1500 7000 -10 0.022
mix qvFlagClick.wav "$work/clack.wav" "$work/body.wav" "$work/rattle.wav"

echo "generate-sounds: wrote $(ls "$out"/*.wav | wc -l) files to $out"
