#!/bin/sh
# The sample-data tool takes its first argument for the folder to write; an option there must get
# the usage text and leave no tree behind. Usage: make-sample-data-test.sh TOOL
set -u
tool="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail=0

out=$("$tool" --help 2>/dev/null); rc=$?
[ "$rc" -eq 0 ] || { echo "--help: exit status $rc, expected 0"; fail=1; }
case "$out" in usage:*) ;; *) echo "--help: no usage text on standard output"; fail=1 ;; esac

"$tool" -x >/dev/null 2>&1; rc=$?
[ "$rc" -eq 2 ] || { echo "-x: exit status $rc, expected 2"; fail=1; }

left=$(ls -A)
[ -z "$left" ] || { echo "files written: $left"; fail=1; }
exit $fail
