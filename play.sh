#!/usr/bin/env bash
# Installs, builds and starts the game in a window. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target orbolo
exec ./build/orbolo "$@"
