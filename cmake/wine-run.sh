#!/bin/sh
# Runs a Windows program of the build under Wine, in a Wine prefix of its own
# so tests never touch a user's ~/.wine.
: "${WINEPREFIX:=${TMPDIR:-/tmp}/gauges-wineprefix-$(id -u)}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
