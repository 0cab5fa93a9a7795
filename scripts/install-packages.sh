#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# only those that are missing. Used by run.sh, test.sh (--test) and
# fuzz/run_fuzz.sh (--fuzz).
set -euo pipefail

needed=(cmake ninja-build g++ pkg-config libicu-dev libssl-dev qt6-base-dev qt6-translations-l10n)
case "${1:-}" in
    --test) needed+=(libgtest-dev libgmock-dev libbenchmark-dev fp-utils chromium xvfb nodejs npm
                     libreoffice-writer-nogui) ;;  # reads the RTF of the HLP output back
    # libFuzzer comes with clang's runtime libraries.
    --fuzz) needed+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${needed[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with the machine's own Node.js instead of Debian's.
if command -v npm >/dev/null 2>&1; then
    filtered=()
    for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || filtered+=("$p"); done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Pakketten installeren: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
