#!/bin/sh
# The tag-list batch path: 1,000,000 generated designations (a fixed mix, one
# in ten refused) through `kocpu convert` as a table, CSV and JSON, with the
# peak memory of each run; then instructions per line counted by callgrind.
# Each form runs twice under callgrind, on the first 10,000 lines and on the
# first 110,000; the difference, divided by the 100,000 lines between, is the
# cost of one line, free of the start-up (profile, CPU object, first-use work)
# that both runs share. Both start from the same folder with an empty
# environment and the same arguments, so that their stacks, and with them the
# C library's alignment-dependent copies, are alike.
# Usage: bench/batch.sh [TOOL]   (default $KOCPU_BENCH_BUILD/cli/kocpu or build/cli/kocpu)
set -eu
tool=${1:-${KOCPU_BENCH_BUILD:-build}/cli/kocpu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nine accepted shapes and one refused one, in turn: each shape's numbers run
# from its first point (the special registers SD are numbered from 9000) over
# its count of points.
awk -v n=1000000 'BEGIN {
    split("D%d M%d X%X K4M%d D%d.F W%X R%d Y%X SD%d XG%d", shapes, " ")
    split("1024 2048 2048 2032 1024 1024 1024 2048 256 100", limits, " ")
    split("0 0 0 0 0 0 0 0 9000 0", firsts, " ")
    for (i = 0; i < n; i++) {
        k = i % 10 + 1
        printf shapes[k] "\n", firsts[k] + int(i / 10) % limits[k]
    }
}' >"$work/tags.txt"
head -n 10000 "$work/tags.txt" >"$work/tags10k.txt"
head -n 110000 "$work/tags.txt" >"$work/tags110k.txt"

for form in table csv json; do
    case $form in table) flag= ;; *) flag=--$form ;; esac
    /usr/bin/time -f "%M %e" -o "$work/time" "$tool" convert $flag --quiet <"$work/tags.txt" \
        >"$work/out" || [ $? -eq 1 ]
    read -r peak seconds <<EOF
$(tail -n 1 "$work/time")
EOF
    lines=$(wc -l <"$work/out")
    echo "batch $form: 1000000 designations, $lines lines out, peak memory $((peak / 1024)) MB, $seconds s"
done

# Total instructions of one callgrind run of form $1 on list $2.
count() {
    rm -f "$work/callgrind.out"
    (cd "$work" && env -i "$valgrind" --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
        "$tool" convert $1 --quiet <"$2" >/dev/null 2>"$work/valgrind.log") || true
    awk '/^(summary|totals):/ {print $2; exit}' "$work/callgrind.out"
}

if valgrind=$(command -v valgrind); then
    case $tool in /*) ;; *) tool=$(pwd)/$tool ;; esac
    for form in table csv json; do
        case $form in table) flag= ;; *) flag=--$form ;; esac
        short=$(count "$flag" "$work/tags10k.txt")
        long=$(count "$flag" "$work/tags110k.txt")
        echo "batch $form: $(((long - short) / 100000)) instructions per line (callgrind, 110000 less 10000 lines, start-up excluded)"
    done
fi
