#!/bin/sh
# The tag-list batch path: 1,000,000 generated designations (a fixed mix, one
# in ten refused) through `kocpu convert` as a table, CSV and JSON, with the
# peak memory of each run; then instructions per line counted by callgrind on
# 100,000 lines.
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
head -n 100000 "$work/tags.txt" >"$work/tags100k.txt"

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

if command -v valgrind >/dev/null; then
    for form in table csv json; do
        case $form in table) flag= ;; *) flag=--$form ;; esac
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$tool" convert \
            $flag --quiet <"$work/tags100k.txt" >/dev/null 2>"$work/valgrind.log" || true
        total=$(sed -n 's/^summary: *//p' "$work/callgrind.out")
        echo "batch $form: $((total / 100000)) instructions per line (callgrind, 100000 lines, start-up included)"
    done
fi
