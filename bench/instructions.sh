#!/usr/bin/env bash
# Instructions per call of each conversion path over the benchmark's mix,
# counted by callgrind, one line per path. Instruction counts do not depend on
# the machine's load: the same binary gives the same counts run after run.
#
# Each path runs twice under callgrind, once for a few rounds of the mix and
# once for 100 rounds more; the difference, divided by the calls of those 100
# rounds, is the cost of one call, free of the start-up (object set-up, the
# start-up agreement check, first-use work) that both runs share. The
# figure includes the benchmark's loop around each call (the Loop line, a
# call that does nothing, shows how much); "less loop" takes it off, and the
# targets are judged on that.
#
#   bench/instructions.sh             every path, one line each
#   bench/instructions.sh --each P    path P per designation of the mix, less
#                                     the loop
#
# The benchmark is built with release flags in build-bench (or $KOCPU_BENCH_BUILD)
# when it is not there yet.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KOCPU_BENCH_BUILD:-$root/build-bench}
bench=$build/bench/kocpu_bench
base_rounds=5
extra_rounds=100

command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is not installed" >&2; exit 1; }
if [ ! -x "$bench" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOCPU_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kocpu_bench >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Total instructions of one run, and the calls one round makes, as "total calls".
# The program starts from its own folder with an empty environment and
# arguments of one length, so that its stack, and with it the work of the C
# library's alignment-dependent copies, is the same in every run and clone.
valgrind=$(command -v valgrind)
count() {
  local out=$work/callgrind.out output
  rm -f "$out"
  output=$(cd "$(dirname "$bench")" &&
    env -i "$valgrind" --tool=callgrind --callgrind-out-file="$out" ./kocpu_bench "$@" 2>/dev/null) ||
    return 1
  echo "$(awk '/^(summary|totals):/ {print $2; exit}' "$out") ${output#calls_per_round=}"
}

# Instructions per call of path $1, optionally for one mix entry ($2).
per_call() {
  local extra=() first second
  [ $# -gt 1 ] && extra=(--entry="$2")
  first=$(count --count="$1" --rounds="$(printf '%04d' $base_rounds)" "${extra[@]}") || return 1
  second=$(count --count="$1" --rounds="$(printf '%04d' $((base_rounds + extra_rounds)))" \
    "${extra[@]}") || return 1
  awk -v a="$first" -v b="$second" -v rounds=$extra_rounds 'BEGIN {
    split(a, x, " "); split(b, y, " ");
    printf "%.1f", (y[1] - x[1]) / (rounds * y[2]) }'
}

if [ "${1:-}" = "--each" ]; then
  path=${2:?"--each needs a path: DeviceConvert, Floor, Peer or DeviceCheckConvert"}
  printf '%-3s %-7s %-12s %6s %14s\n' "" family designation count "$path"
  while read -r index family text count; do
    value=$(per_call "$path" "$index")
    loop=$(per_call Loop "$index")
    printf '%-3s %-7s %-12s %6s %14s\n' "$index" "$family" "$text" "$count" \
      "$(awk -v v="$value" -v l="$loop" 'BEGIN { printf "%.1f", v - l }')"
  done < <("$bench" --list)
  exit 0
fi

loop=$(per_call Loop)
printf '%-22s %14s %11s %8s\n' path "instr/call" "less loop" target
for path in DeviceConvert Floor Peer DeviceCheckConvert DeviceAddressConvert RadixConvert AreaQueries Loop; do
  if ! value=$(per_call "$path"); then
    printf '%-22s %14s\n' "$path" "not built yet"
    continue
  fi
  case $path in
    DeviceConvert | DeviceCheckConvert) target=180 ;;
    DeviceAddressConvert) target=230 ;;
    *) target= ;;
  esac
  net=$(awk -v v="$value" -v l="$loop" 'BEGIN { printf "%.1f", v - l }')
  verdict=
  if [ -n "$target" ]; then
    verdict=$(awk -v v="$net" -v t="$target" 'BEGIN { print (v <= t ? "met" : "MISSED") }')
  fi
  [ "$path" = Loop ] && net=
  printf '%-22s %14s %11s %8s %s\n' "$path" "$value" "$net" "${target:+<= $target}" "$verdict"
done
