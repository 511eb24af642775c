#!/bin/sh
# Runs Windows programs of the build under Wine, in a Wine prefix of its own
# so tests never touch a user's ~/.wine.
#
#   wine-run.sh --begin <session.exe>  start the test run's Wine session (and
#                                      the prefix on first use) and return
#                                      once it is up
#   wine-run.sh <program> [args...]    run a program in it, its output on ours
#   wine-run.sh --end                  stop the session: the wineserver and
#                                      every process it keeps
#
# The session has an X display of its own (Xvfb): Wine's windows, message
# boxes among them, need one, and a test machine has none.
#
# Wine stops its server and system processes when the last program ends and
# starts them again with the next; the session program (tests/wine) stays,
# so each test program starts quickly. Those processes inherit the output of
# the program that started them, so output goes through a file and is
# printed when the program ends: a CTest pipe held open by them would keep a
# test "running" until its timeout.
#
# Where this kernel cannot run 32-bit programs, Wine itself runs under qemu's
# user-mode emulator (scripts/enable-i386.sh): a new prefix takes about ten
# minutes there and every program start about a minute of processor time.
# There, and only there, a run that does not finish within the budget counts
# as skipped (exit 77). The budget covers all Wine runs of one test session
# together (it starts with --begin), so emulation can never stretch the suite
# beyond it; once it is spent, or Wine could not start at all, every later
# run is skipped at once. Real failures of our programs fail.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/gauges-wineprefix-$(id -u)}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono, no Gecko, and no debugger on a crash: the crash is reported as a
# failure at once instead of a debugger taking minutes under emulation.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
budget="${GAUGES_WINE_BUDGET_SECONDS:-2400}"
unusable="$WINEPREFIX.too-slow"
deadline_file="$WINEPREFIX.deadline"
session_up="$WINEPREFIX.session-up"
session_log="$WINEPREFIX.session.log"
prefix_made="$WINEPREFIX/.gauges-prefix-made"
display_file="$WINEPREFIX.display"
xvfb_pid_file="$WINEPREFIX.xvfb-pid"
skipped=77

emulated() {
  ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 || [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]
}

# Under emulation: skips at once when Wine cannot be used any more, and
# otherwise starts the budget with the first run of the session.
check_budget() {
  if [ -e "$unusable" ]; then
    echo "wine-run: Wine could not start under emulation here; skipped"
    exit $skipped
  fi
  [ -s "$deadline_file" ] || echo $(( $(date +%s) + budget )) > "$deadline_file"
  if [ "$(seconds_left)" -le 0 ]; then
    echo "wine-run: the ${budget}s budget for Wine under emulation is spent; skipped"
    exit $skipped
  fi
}

seconds_left() {
  echo $(( $(cat "$deadline_file") - $(date +%s) ))
}

# The command that runs what follows it within the rest of the budget under
# emulation, and without a limit natively.
within_budget() {
  if emulated; then
    echo "timeout $(seconds_left)"
  fi
}

# Wine could not be brought up: a fault of this machine under emulation (skip
# every Windows run), a failure natively. What Wine said comes first.
wine_did_not_start() {
  cat "$session_log"
  if emulated; then
    echo "wine-run: Wine does not start under emulation on this machine ($1); Windows runs skipped"
    touch "$unusable"
    wineserver -k 2>/dev/null
    exit $skipped
  fi
  echo "wine-run: Wine does not start ($1)"
  exit 1
}

# Starts the session's X server and tells Wine about it.
start_display() {
  rm -f "$display_file"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$display_file" >/dev/null 2>&1 </dev/null &
  echo $! > "$xvfb_pid_file"
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "wine-run: Xvfb did not start"
    exit 1
  fi
  export DISPLAY=":$(cat "$display_file")"
}

stop_display() {
  [ -s "$xvfb_pid_file" ] && kill "$(cat "$xvfb_pid_file")" 2>/dev/null
  rm -f "$xvfb_pid_file" "$display_file"
}

# Makes a new prefix with wineboot on its own: a program started while Wine
# makes the prefix for it can find the prefix half made. Under the emulator
# Wine's server now and then dies while it makes the prefix; wineboot then
# finishes the half-made prefix on a later try.
make_prefix() {
  [ -e "$prefix_made" ] && return
  tries=0
  while [ $tries -lt 3 ]; do
    if emulated && [ "$(seconds_left)" -le 0 ]; then break; fi
    tries=$((tries + 1))
    if $(within_budget) wine wineboot --init >>"$session_log" 2>&1 </dev/null; then
      touch "$prefix_made"
      return
    fi
    echo "wine-run: wineboot failed (try $tries)" >>"$session_log"
    wineserver -k 2>/dev/null
    emulated || break
  done
  wine_did_not_start "no prefix after $tries tries of wineboot"
}

# Starts the session program ($1) and waits until it is up. Under the
# emulator a Wine process now and then dies as it starts: a second try.
start_session_program() {
  for attempt in 1 2; do
    wine "$1" "Z:$session_up" >>"$session_log" 2>&1 </dev/null &
    session=$!
    while [ ! -e "$session_up" ] && kill -0 "$session" 2>/dev/null; do
      if emulated && [ "$(seconds_left)" -le 0 ]; then
        wine_did_not_start "not up within the ${budget}s budget"
      fi
      sleep 1
    done
    [ -e "$session_up" ] && return
    echo "wine-run: the session program ended before it was up (attempt $attempt)" >>"$session_log"
  done
  wine_did_not_start "the session program ended"
}

case "$1" in
  --end)
    wineserver -k 2>/dev/null
    stop_display
    rm -f "$session_up"
    exit 0
    ;;
  --begin)
    emulated && check_budget
    started=$(date +%s)
    rm -f "$session_up"
    wineserver -k 2>/dev/null  # a session an earlier run left behind
    stop_display
    start_display
    : >"$session_log"
    make_prefix
    start_session_program "$2"
    cat "$session_log"
    echo "wine-run: Wine session up after $(( $(date +%s) - started ))s"
    exit 0
    ;;
esac

[ -s "$display_file" ] && export DISPLAY=":$(cat "$display_file")"
log=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT
emulated && check_budget
$(within_budget) wine "$@" >"$log" 2>&1 </dev/null
status=$?
cat "$log"
if emulated && [ $status -eq 124 ]; then
  echo "wine-run: $* did not finish within the ${budget}s budget under emulation; skipped"
  exit $skipped
fi
[ $status -ne 0 ] && echo "wine-run: $1 ended with exit status $status"
exit $status
