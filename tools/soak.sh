#!/usr/bin/env bash
# The soak: ten million random events (or EVENTS) through the headless screen
# across every screen mode and both languages, with the state's invariants
# checked after each one. Prints events per second and the memory in use
# after the first sessions and at the end. Not part of ./test.sh.
#   tools/soak.sh [EVENTS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target starwise_soak >/dev/null
exec ./build/starwise_soak "${1:-10000000}" "${2:-2011}"
