#!/usr/bin/env bash
# Installs what is missing, builds, and starts Starwise. Arguments go to the program:
#   ./run.sh                       the window, 480 x 640
#   ./run.sh --size 240x320        another screen size
#   ./run.sh --headless 240x320 --script tour.txt
#   ./run.sh --help                every option
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
. tools/steps.sh
step "configuring (build/)"
quietly "$STEP_LOGS/configure.log" cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
step "building starwise"
with_progress "$STEP_LOGS/build.log" building cmake --build build -j"$(nproc)" --target starwise
step "running build/starwise $*"
exec ./build/starwise "$@"
