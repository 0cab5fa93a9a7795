#!/usr/bin/env bash
# Builds Brantovel (release) and runs the command-line program.
#   ./run.sh                       the example tree, every output, into uitvoer/
#   ./run.sh BESTAND.ged [UITVOER]...
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
root=$PWD

scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRANTOVEL_TESTS=OFF >/dev/null
cmake --build build --parallel

if [ $# -gt 0 ]; then
    cd "$caller"
    exec "$root/build/brantovel-cli" "$@"
fi

# The example tree: a fresh uitvoer/ folder, replacing only what this script wrote there before.
marker=uitvoer/.geschreven-door-run.sh
if [ -e uitvoer ] && [ ! -e "$marker" ]; then
    echo "De map uitvoer/ bestaat al en is niet door run.sh gemaakt; verwijder of verplaats haar eerst." >&2
    exit 1
fi
rm -rf uitvoer
mkdir -p uitvoer
touch "$marker"
cp data/voorbeeld/voorbeeld.ged uitvoer/
status=0
build/brantovel-cli --uitvoermap uitvoer \
    --optie AfbeeldingBestanden="$PWD/data/voorbeeld/afbeeldingen" --optie AfbeeldingWeergeven=1 \
    --optie SjabloonRTFBestanden="$PWD/data/Sjabloon.rtf" \
    uitvoer/voorbeeld.ged alles || status=$?
echo
echo "De resultaten staan in $PWD/uitvoer/voorbeeld/ (het verschillenbestand in $PWD/uitvoer/)."
exit $status
