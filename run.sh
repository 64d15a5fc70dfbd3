#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps
cmake --preset release -DZOVAPS_GUI=ON >/dev/null
if [[ -f src/app/main.cpp ]]; then
    cmake --build --preset release -j "$(nproc)" --target zovaps
    exec build/release/src/app/zovaps "$@"
fi
cmake --build --preset release -j "$(nproc)" --target zovaps-cli
cli=build/release/src/cli/zovaps-cli
echo "The window is not built yet; showing the bundled example with zovaps-cli instead."
"$cli" dump examples/example.ff | head -n 40
