#!/usr/bin/env bash
# Installs what is missing, checks the layering (scripts/check-layering.py), builds
# everything warning-free and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=${VELMORA_PRESET:-debug}
cmake --preset "$preset" >/dev/null
ln -sf "build/$preset/compile_commands.json" compile_commands.json
python3 scripts/check-layering.py "build/$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --timeout 300
