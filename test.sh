#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
jobs=$(nproc)

cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"

# Short fuzzing runs of the readers, when clang is there.
if command -v clang++ >/dev/null && [[ -d fuzz ]] && ls fuzz/*.cpp >/dev/null 2>&1; then
    scripts/run-fuzzers "${ZOVAPS_FUZZ_SECONDS:-60}"
fi
