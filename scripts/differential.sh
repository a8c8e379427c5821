#!/usr/bin/env bash
# The differential of a base commit and the working tree:
#
#   scripts/differential.sh BASE [--calls N] [--seed S] [harness options]
#
# builds BASE's shared library (Release, the library target only) in a
# temporary worktree with its own build folder, builds the working tree's
# library and the harness in build-differential, and runs the harness on the
# two: millions of generated calls of every export on both, every answer
# compared. Options after BASE go to the harness (--jobs J, --examples E,
# --strict-diagnosis, --case K, ...). The base library is kept in
# build-differential/base-<commit>.so, so the next run against the same commit
# builds only the working tree. Exit status: the harness's (0 no difference,
# 1 a difference, 2 the run could not be made).
set -euo pipefail

if [[ $# -lt 1 || $1 == -* ]]; then
    echo "usage: scripts/differential.sh BASE [--calls N] [--seed S] [harness options]" >&2
    exit 2
fi
base=$1
shift
root=$(git rev-parse --show-toplevel)
commit=$(git -C "$root" rev-parse --verify --quiet "$base^{commit}") || {
    echo "differential: $base names no commit" >&2
    exit 2
}
jobs=${JOBS:-4}
build=${DIFFERENTIAL_BUILD:-$root/build-differential}
mkdir -p "$build"
base_library=$build/base-$commit.so

if [[ ! -f $base_library ]]; then
    scratch=$(mktemp -d /tmp/kocpu-differential-base.XXXXXX)
    cleanup() {
        git -C "$root" worktree remove --force "$scratch/tree" >/dev/null 2>&1 || true
        rm -rf "$scratch"
    }
    trap cleanup EXIT
    echo "differential: building the library of $base ($commit)"
    git -C "$root" worktree add --detach --quiet "$scratch/tree" "$commit"
    if ! { cmake -S "$scratch/tree" -B "$scratch/build" -DCMAKE_BUILD_TYPE=Release \
            -DKOCPU_TESTS=OFF -DKOCPU_PROGRAMS=OFF &&
        cmake --build "$scratch/build" -j "$jobs" --target kocpu; } >"$scratch/build.log" 2>&1; then
        tail -40 "$scratch/build.log" >&2
        echo "differential: the library of $base did not build" >&2
        exit 2
    fi
    built=$(find "$scratch/build" -maxdepth 2 -name 'libkocpu.so*' -type f | head -1)
    if [[ -z $built ]]; then
        echo "differential: the build of $base made no libkocpu.so" >&2
        exit 2
    fi
    cp "$built" "$base_library.partial"
    mv "$base_library.partial" "$base_library"
    cleanup
    trap - EXIT
fi

echo "differential: building the working tree's library and the harness in $build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOCPU_PROGRAMS=OFF &&
    cmake --build "$build" -j "$jobs" --target kocpu kocpu_differential; } >"$build/build.log" 2>&1; then
    tail -40 "$build/build.log" >&2
    echo "differential: the working tree did not build" >&2
    exit 2
fi

exec "$build/tests/differential/kocpu_differential" "$base_library" "$build/libkocpu.so" \
    --jobs "$jobs" "$@"
