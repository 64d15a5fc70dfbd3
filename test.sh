#!/usr/bin/env bash
# Installs what is missing, checks the formatting, compiles the optimised build with the benchmarks
# (without running them) and makes its Debian package, fuzzes the readers briefly, then builds with
# sanitizers and runs every test through CTest, last, so that its summary closes the output.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
jobs=$(nproc)
# A clone in another folder reuses the compilations of this one (paths are hashed relative to it).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

scripts/check-format

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# The Debian package; the test build's packaging_deb test installs it into a scratch root.
cpack --preset release >/dev/null

# Short fuzzing runs of the readers, when clang is there.
if command -v clang++ >/dev/null && [[ -d fuzz ]] && ls fuzz/*.cpp >/dev/null 2>&1; then
    scripts/run-fuzzers "${ZOVAPS_FUZZ_SECONDS:-60}"
fi

cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
