#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure
# The browser build in headless Chromium, against the headless driver's pixels.
./web.sh --build-only
/usr/bin/python3 tests/web/web_test.py build-web/site build/starwise
