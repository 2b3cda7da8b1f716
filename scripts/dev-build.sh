#!/usr/bin/env bash
# A private debug build for one developer: scripts/dev-build.sh NAME [TARGET...]
# Builds in build/dev-NAME with 4 jobs, then runs the CTest cases whose names match
# $TESTS (a regex) when it is set.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?name}; shift
dir=build/dev-$name
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-O1 -g" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$dir" -j 4 --target "$@"
else
  cmake --build "$dir" -j 4
fi
if [ -n "${TESTS:-}" ]; then
  ctest --test-dir "$dir" -R "$TESTS" --output-on-failure -j 4
fi
