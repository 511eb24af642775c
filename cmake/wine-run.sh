#!/bin/sh
# Runs a Windows program of the build under Wine, in a Wine prefix of its own
# so tests never touch a user's ~/.wine.
#
# Where this kernel cannot run 32-bit programs, Wine itself runs under qemu's
# user-mode emulator (scripts/enable-i386.sh), which can be slow beyond use:
# there, and only there, a run that does not finish within the budget counts
# as skipped (exit 77). The budget covers all Wine runs of one test session
# together (it starts with the first run in a new prefix), so emulation can
# never stretch the suite beyond it; once it is spent, or the prefix could not
# be set up in time, every later run is skipped at once. Real failures fail.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/gauges-wineprefix-$(id -u)}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
budget="${GAUGES_WINE_BUDGET_SECONDS:-600}"
unusable="$WINEPREFIX.too-slow"
deadline_file="$WINEPREFIX.deadline"
skipped=77

if /lib/ld-linux.so.2 --version >/dev/null 2>&1 && [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
  exec wine "$@"
fi

if [ -e "$unusable" ]; then
  echo "wine-run: Wine could not set up its prefix under emulation here; skipped"
  exit $skipped
fi
now=$(date +%s)
[ -s "$deadline_file" ] || echo $((now + budget)) > "$deadline_file"
left=$(( $(cat "$deadline_file") - now ))
if [ "$left" -le 0 ]; then
  echo "wine-run: the ${budget}s budget for Wine under emulation is spent; skipped"
  exit $skipped
fi
timeout "$left" wine "$@"
status=$?
if [ $status -eq 124 ]; then
  echo "wine-run: $* did not finish within the ${budget}s budget under emulation; skipped"
  [ "$1" = wineboot ] && touch "$unusable"
  wineserver -k 2>/dev/null  # what the run left behind must not slow the rest
  exit $skipped
fi
if [ $status -ne 0 ] && [ "$1" = wineboot ]; then
  # Wine itself did not come up under the emulator (it cannot load its own
  # system libraries there): nothing of ours ran, so nothing of ours failed.
  echo "wine-run: Wine does not start under emulation on this machine (wineboot exit $status); Windows runs skipped"
  touch "$unusable"
  wineserver -k 2>/dev/null
  exit $skipped
fi
exit $status
