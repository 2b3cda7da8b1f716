#!/usr/bin/env bash
# Installs what is missing, checks the layering (scripts/check-layering.py), builds
# everything warning-free, runs the whole test suite, then checks format and lint
# (scripts/lint.sh; in the debug preset, whose compile commands clang-tidy reads).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=${VELMORA_PRESET:-debug}
cmake --preset "$preset" >/dev/null
ln -sf "build/$preset/compile_commands.json" compile_commands.json
python3 scripts/check-layering.py "build/$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --timeout 300
if [ "$preset" = debug ]; then bash scripts/lint.sh "build/$preset"; fi
