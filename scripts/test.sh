#!/usr/bin/env bash
# Installs what is missing, builds the game, its tools and its tests, and runs
# the whole test suite headless (no display, no sound card, temporary XDG
# folders so no real save is touched).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake --preset dev
cmake --build --preset dev -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset dev -j "$jobs" "$@"
