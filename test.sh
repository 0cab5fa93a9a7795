#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh --test
if [ -f tests/browser/package.json ] && command -v npm >/dev/null 2>&1; then
    (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error) || echo "npm ci mislukt: de browsertest wordt overgeslagen." >&2
fi

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRANTOVEL_SANITIZE=ON -DBRANTOVEL_BENCH=ON >/dev/null
cmake --build build-test --parallel

if [ -x fuzz/run_fuzz.sh ]; then
    fuzz/run_fuzz.sh build-fuzz 60
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
