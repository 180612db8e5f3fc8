#!/usr/bin/env bash
# Makes the game's sound clips with sox: no recorded sounds, every clip is synthesised
# here so it can be rebuilt. Re-run after changing a recipe and commit assets/Sounds.
#   scripts/make-sounds.sh [output dir]   (default: assets/Sounds)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/Sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

command -v sox >/dev/null || { echo "make-sounds: sox is not installed" >&2; exit 1; }

rate=22050
# -R: repeatable noise and dither, so a rebuild gives the same files.
sx() { sox -R -V1 "$@"; }

# sfx NAME EXT DURATION SYNTH-ARGS... -- EFFECTS...
sfx() {
    local name="$1" ext="$2" dur="$3"
    shift 3
    local synth=() fx=()
    while (($#)) && [[ "$1" != "--" ]]; do synth+=("$1"); shift; done
    (($#)) && shift
    fx=("$@")
    local enc=(-b 16)
    [[ "$ext" == ogg ]] && enc=(-C 0)
    sx -n -r "$rate" -c 1 "${enc[@]}" "$out/$name.$ext" synth "$dur" "${synth[@]}" "${fx[@]}" norm -3
}

# note FILE DURATION SEMITONES-FROM-A440 [TYPE]
note() {
    sx -n -r "$rate" -c 1 -b 16 "$1" synth "$2" "${4:-pluck}" "%$3" fade q 0.005 "$2" 0.05
}

# tune NAME DURATION-PER-NOTE SEMITONES... : notes one after another as an OGG clip
tune() {
    local name="$1" dur="$2"
    shift 2
    local parts=() i=0
    for n in "$@"; do
        note "$tmp/$name-$i.wav" "$dur" "$n"
        parts+=("$tmp/$name-$i.wav")
        i=$((i + 1))
    done
    sx "${parts[@]}" -C 0 "$out/$name.ogg" norm -3
}

# Interface: short, clean tones.
sfx PressButton wav 0.05 sine 1400 -- fade q 0.002 0.05 0.03
sfx Pop2 wav 0.08 sine 420-980 -- fade q 0.003 0.08 0.04
sfx Equip ogg 0.16 square 660-990 sine mix 1320 -- lowpass 3000 fade q 0.005 0.16 0.08
sfx Dequip ogg 0.16 square 990-560 sine mix 740 -- lowpass 3000 fade q 0.005 0.16 0.08
sfx InventoryOpen ogg 0.25 sine 300-720 pinknoise mix -- bandpass 900 600 fade h 0.03 0.25 0.1
sfx InventoryClose ogg 0.25 sine 720-300 pinknoise mix -- bandpass 700 500 fade h 0.03 0.25 0.1
sfx SettingsOp ogg 0.18 triangle 500-820 -- fade q 0.005 0.18 0.07
sfx SettingsCl ogg 0.18 triangle 820-500 -- fade q 0.005 0.18 0.07

# Battle.
sfx Step wav 0.07 brownnoise -- lowpass 700 fade q 0.003 0.07 0.05
sfx Hit wav 0.1 sine 210-90 whitenoise mix -- lowpass 2500 fade q 0.002 0.1 0.08
sfx HitBandit ogg 0.12 sine 160-70 brownnoise mix -- lowpass 1200 fade q 0.002 0.12 0.09
sfx Bonk ogg 0.14 sine 190-85 -- overdrive 8 fade q 0.002 0.14 0.1
sfx SwordHit ogg 0.22 sine 2100 sine mix 2730 -- fade p 0.001 0.22 0.2
sfx BowPrep ogg 0.3 sawtooth 110-170 -- tremolo 28 60 lowpass 1500 fade q 0.02 0.3 0.08
sfx BowFire ogg 0.2 whitenoise -- highpass 1800 fade q 0.005 0.2 0.16
sfx NadeThrow ogg 0.25 pinknoise -- bandpass 1200 800 fade h 0.06 0.25 0.15
sfx Explosion ogg 0.6 brownnoise -- lowpass 380 overdrive 12 fade p 0.005 0.6 0.5
sfx BarricBuild ogg 0.36 square 95 brownnoise mix -- lowpass 900 tremolo 8.3 100 fade q 0.005 0.36 0.06
sfx Death ogg 0.45 sawtooth 320-60 -- lowpass 1400 fade q 0.01 0.45 0.25

# Shells and pickups.
sfx NadeArm wav 0.06 square 1800 -- lowpass 4000 fade q 0.002 0.06 0.03
sfx NadeHit wav 0.09 sine 320-140 brownnoise mix -- lowpass 1800 fade q 0.002 0.09 0.07
sfx ClusterPop ogg 0.18 whitenoise sine mix 600-200 -- lowpass 2200 fade p 0.003 0.18 0.14
sfx ShellSplit ogg 0.22 sine 900-1600 whitenoise mix -- bandpass 1400 900 fade q 0.004 0.22 0.12
sfx MineArm ogg 0.3 square 880 -- tremolo 12 100 lowpass 3000 fade q 0.005 0.3 0.1
sfx TrenchFire ogg 0.5 pinknoise -- bandpass 700 500 tremolo 16 60 fade q 0.02 0.5 0.25
sfx BuffSpawn ogg 0.25 sine 520-1040 -- fade q 0.005 0.25 0.1
sfx BuffPickup ogg 0.3 sine 660-1320 sine mix 990-1980 -- fade q 0.005 0.3 0.15

# Jingles: note offsets in semitones from A4.
tune StartGame 0.11 3 7 10 15
tune Victory 0.14 3 7 10 15 10 15
tune Defeat 0.2 -2 -4 -7 -11

# Music: a calm menu loop and a driving battle loop.
tune VokMenuMusic 0.25 -9 -5 -2 3 -2 -5 -7 -4 0 5 0 -4 -9 -5 -2 3
tune VokMusic 0.15 -12 -12 -5 -12 -9 -12 -4 -5 -12 -12 -5 -12 -7 -9 -11 -5 -12 -12 -5 -12 -9 -12 -4 -5 -12 -12 -5 -12 -7 -5 -4 -2

ls -l "$out"
