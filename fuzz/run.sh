#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from its
# seed corpus in fuzz/corpus/<target>/ plus a working corpus in the build
# folder (new inputs go there; the committed seeds are only read).
#
#   fuzz/run.sh [--smoke] [--time SECONDS] [--build DIR] [target ...]
#
#   --time SECONDS  run each target that long (default 60, or FUZZ_TIME)
#   --smoke         a few seconds each (FUZZ_SMOKE_TIME, default 5), as CI does
#   --build DIR     the fuzz build folder (default build-fuzz, or FUZZ_BUILD)
#   target ...      only these targets (default: every target built)
#
# A finding stops its target: the crashing input is kept under
# DIR/fuzz-findings/<target>/ and the script exits with status 1 after the
# remaining targets have run. Each run is also replayed over the committed
# seeds first, so a regression seed that crashes again fails at once.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${FUZZ_TIME:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) seconds=${FUZZ_SMOKE_TIME:-5} ;;
    --time) seconds=$2; shift ;;
    --build) build=$2; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
case "$seconds" in ''|*[!0-9]*) echo "--time takes whole seconds, not '$seconds'" >&2; exit 2 ;; esac
build=$(cd "$build" && pwd)

if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/*_fuzz; do
    [ -x "$program" ] && targets+=("$(basename "$program")")
  done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $build/fuzz; configure with clang and -DKOCPU_FUZZ=ON" >&2
  exit 2
fi

# Longest input per target: designations carry a set-up of 464 bytes behind
# their text, records are 10 bytes.
max_length() {
  case "$1" in
    designation_fuzz|diagnosis_fuzz|settings_fuzz) echo 2048 ;;
    operand_fuzz) echo 64 ;;
    *) echo 512 ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "${targets[@]}"; do
  program=$build/fuzz/$target
  seeds=$here/corpus/$target
  work=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  mkdir -p "$work" "$findings" "$seeds"
  echo "== $target: ${seconds}s"
  # The committed seeds once, each as it stands.
  if ! "$program" -runs=0 -artifact_prefix="$findings/" "$seeds" >"$findings/replay.log" 2>&1; then
    echo "!! $target fails on a committed seed (see $findings/replay.log)" >&2
    failed+=("$target")
    continue
  fi
  if "$program" "$work" "$seeds" -max_total_time="$seconds" -max_len="$(max_length "$target")" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
      >"$findings/run.log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::new_units_added)' "$findings/run.log" | tr '\n' ' '
    grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$findings/run.log" | tail -1
  else
    echo "!! $target: finding, see $findings/run.log" >&2
    grep -E '^(==[0-9]+==ERROR|invariant broken|SUMMARY|.*runtime error)' "$findings/run.log" >&2 || true
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "no finding in: ${targets[*]}"
