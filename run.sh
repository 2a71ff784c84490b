#!/usr/bin/env bash
# Installs what is missing, builds, and starts Starwise. Arguments go to the program:
#   ./run.sh                       the window, 480 x 640
#   ./run.sh --size 240x320        another screen size
#   ./run.sh --headless 240x320 --script tour.txt
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target starwise >/dev/null
exec ./build/starwise "$@"
