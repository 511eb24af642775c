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
#   wine-run.sh --reset                a new test run: the time budget under
#                                      emulation starts anew, and Wine is
#                                      tried again where it could not start
#
# The prefix is a 64-bit one, made by the 64-bit Wine (wine64): Wine's server
# and its system processes (services, explorer, device drivers) are 64-bit
# programs, and only our 32-bit programs run on the 32-bit side of Wine. It is
# made once for each Wine version and kept (its name carries the version), so
# a later run starts at once and Wine never updates it under a test program.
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
# Where this kernel cannot run 32-bit programs, the 32-bit side of Wine runs
# under qemu's user-mode emulator (scripts/enable-i386.sh); everything 64-bit
# still runs natively. There, and only there, a run that does not finish within
# the budget counts as skipped (exit 77). The budget covers all Wine runs of
# one test session together (it starts with --begin), so emulation can never
# stretch the suite beyond it; once it is spent, or Wine could not start at
# all, every later run is skipped at once. Real failures of our programs fail.
state="${WINEPREFIX:-${TMPDIR:-/tmp}/gauges-wineprefix-$(id -u)}"
wine64=/usr/lib/wine/wine64
if [ -z "$WINEPREFIX" ]; then
  version=$("$wine64" --version 2>/dev/null) || version=none
  WINEPREFIX="$state-win64-$(echo "$version" | sed 's/[^A-Za-z0-9.]\{1,\}/-/g; s/-$//')"
fi
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono, no Gecko, and no debugger on a crash: the crash is reported as a
# failure at once instead of a debugger taking minutes under emulation.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d}"
budget="${GAUGES_WINE_BUDGET_SECONDS:-2400}"
unusable="$state.too-slow"
deadline_file="$state.deadline"
session_up="$state.session-up"
session_log="$state.session.log"
prefix_made="$WINEPREFIX/.gauges-prefix-made"
display_file="$state.display"
xvfb_pid_file="$state.xvfb-pid"
skipped=77

emulated() {
  ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 || [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]
}

# qemu 7.2 gives a 32-bit program an address space of 4 GB, loads its shared
# libraries just below 1 GB and takes no MAP_FIXED_NOREPLACE. Wine reserves
# the low 1 GB for Windows at start; around the libraries that fails piece by
# piece, qemu places each failed piece at the top of the 4 GB and Wine keeps
# it, and Wine's reservation of everything above 2 GB then probes that full
# area in 64 KB steps: some 66,000 mmap calls, each a long search in qemu,
# about two minutes of processor time for every process start. With the
# address space ending just above 2 GB (Windows programs use no more than
# 2 GB) there is no such area and a process starts in a few seconds.
emulated && export QEMU_RESERVED_VA="${QEMU_RESERVED_VA:-0x81000000}"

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
# makes the prefix for it can find the prefix half made. The 64-bit wineboot
# makes it, natively even under emulation, in a minute or two. (The first Wine
# process of a new prefix waits five minutes at most for wineboot and then
# goes on without it: "boot event wait timed out", then "could not load
# kernel32.dll, status c0000135". A 32-bit wineboot under the emulator took
# longer than that.)
make_prefix() {
  [ -e "$prefix_made" ] && return
  [ -x "$wine64" ] || wine_did_not_start "$wine64 is missing; scripts/install-deps.sh installs the wine64 package"
  if WINEARCH=win64 $(within_budget) "$wine64" wineboot --init >>"$session_log" 2>&1 </dev/null; then
    touch "$prefix_made"
    return
  fi
  wine_did_not_start "wineboot could not make the prefix $WINEPREFIX"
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
  --reset)
    rm -f "$deadline_file" "$unusable"
    exit 0
    ;;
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
