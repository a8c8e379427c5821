#!/bin/sh
# Runs the tool once and compares its exact standard output (and, where an
# expected .err file exists, its standard error) and its exit status.
# Usage: RunCase.sh TOOL CASE STATUS INPUT [ARGUMENT...]
#   CASE    the name of the expected files expected/CASE.out and expected/CASE.err
#   INPUT   a file under input/ fed to standard input, or - for none
# Run from the folder of this script: profile paths are relative to it.
# With KOCPU_LINE_END=crlf (the Windows tool) every line of both streams must
# end in CRLF; the CRs are then taken off and the rest compared as usual.
tool=$1 case=$2 status=$3 input=$4
shift 4
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err" "$out.lf" "$err.lf"' EXIT
if [ "$input" = - ]; then
    "$tool" "$@" </dev/null >"$out" 2>"$err"
else
    "$tool" "$@" <"input/$input" >"$out" 2>"$err"
fi
actual=$?
failed=0
if [ "${KOCPU_LINE_END:-lf}" = crlf ]; then
    cr=$(printf '\r')
    for stream in "$out" "$err"; do
        if grep -n -v "$cr\$" "$stream" >"$stream.lf"; then
            echo "lines not ending in CRLF:"
            cat "$stream.lf"
            failed=1
        fi
        sed "s/$cr\$//" "$stream" >"$stream.lf" && mv "$stream.lf" "$stream"
    done
fi
if [ "$actual" -ne "$status" ]; then
    echo "exit status $actual, expected $status"
    failed=1
fi
if ! diff -u "expected/$case.out" "$out"; then
    echo "standard output differs from expected/$case.out"
    failed=1
fi
if [ -f "expected/$case.err" ] && ! diff -u "expected/$case.err" "$err"; then
    echo "standard error differs from expected/$case.err"
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    echo "standard error was:"
    cat "$err"
fi
exit "$failed"
