#!/usr/bin/env bash
# Builds everything the tests run with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, the import fuzz target over its saved inputs among them
# (fuzz/run_fuzz.sh fuzzes for longer). Shows warnings, errors and failing tests only.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-packages.sh --test

# The browser test's packages: npm ci again only when the lock file changed.
if [ -f tests/browser/package.json ] && command -v npm >/dev/null 2>&1; then
    lock_hash=$(cat tests/browser/package.json tests/browser/package-lock.json | sha256sum | cut -d' ' -f1)
    stamp=tests/browser/node_modules/.brantovel-lock-hash
    if [ "$(cat "$stamp" 2>/dev/null)" != "$lock_hash" ]; then
        if (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error); then
            echo "$lock_hash" >"$stamp"
        else
            echo "npm ci mislukt: de browsertest wordt overgeslagen." >&2
        fi
    fi
fi

# Unoptimised: the sanitizers find as much, and the build saves far more time than
# the tests lose. Options named in full: an older build-test/ keeps its cache.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRANTOVEL_SANITIZE=ON \
    -DBRANTOVEL_TESTS=ON -DBRANTOVEL_DESKTOP=ON -DBRANTOVEL_BENCH=OFF -DBRANTOVEL_FUZZ=OFF >/dev/null
echo "Bouwen in build-test/ ..."
# Ninja's progress lines left out; compiler output and failures stay.
cmake --build build-test --parallel 2>&1 | { grep -v '^\[[0-9]*/[0-9]*\] ' || true; }

echo "Testen ..."
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)" |
    { grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^Test project |^Internal ctest changing' || true; }
