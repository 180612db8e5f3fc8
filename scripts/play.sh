#!/usr/bin/env bash
# Installs what Qel needs, builds it and starts the game (a window when there is a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target qel
exec build/release/qel "$@"
