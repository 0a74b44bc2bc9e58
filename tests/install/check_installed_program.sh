#!/usr/bin/env bash
# Starts an installed OrbIDE as a new user, offscreen, with a file on its
# command line; closes it the way a log-out does (SIGTERM) and checks that its
# state went to the user's XDG folders and nothing was written into the
# installed tree.
#
#   check_installed_program.sh PREFIX     (the program is PREFIX/bin/orbide)
set -euo pipefail

prefix="$(cd "$1" && pwd)"
program="$prefix/bin/orbide"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$program" ] || fail "no program at $program"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset ORBIDE_HOME
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The first start's welcome boxes wait for a person: mark them seen.
settings="$XDG_CONFIG_HOME/orbide/Settings"
mkdir -p "$settings"
printf '[MAIN]\nFirst Start Done=1\nSave Tab Session=1\n' >"$settings/Settings.INI"

printf 'int main() { return 0; }\n' >"$work/hello.cpp"
snapshot() { find "$prefix/bin" "$prefix/share/orbide" -printf '%p %s %T@ %m\n' | sort; }
before="$(snapshot)"

"$program" --version | grep -q '^OrbIDE ' || fail "--version printed no version"
"$program" --help | grep -q 'Usage: orbide' || fail "--help printed no usage"

"$program" "$work/hello.cpp" >"$work/out.log" 2>&1 &
pid=$!
# Give the window time to come up; a signal that arrives earlier waits in the
# event loop until the start is over.
sleep 3
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/out.log" >&2; fail "the program ended with status $status"; }

[ -f "$settings/filter.lst" ] || fail "the shipped file filters were not copied for the user"
grep -q 'hello.cpp' "$settings/TabSession.lst" 2>/dev/null ||
    fail "the tab session was not saved in $settings: the window did not close normally"
[ "$(snapshot)" == "$before" ] || fail "files in $prefix/bin or $prefix/share/orbide changed"
echo "installed program OK: state in $XDG_CONFIG_HOME/orbide and $XDG_DATA_HOME/orbide"
