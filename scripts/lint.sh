#!/usr/bin/env bash
# Format and lint checks. Run from scripts/test.sh after the build has been configured.
#   bash scripts/lint.sh [build-dir]      check: fail on format drift and on clang-tidy findings
#   bash scripts/lint.sh --fix            reformat every C++ file of the tree in place
# clang-tidy reads the files changed against HEAD (committed work is already clean), or every
# translation unit when CI=true or VELMORA_LINT_ALL=1, or the files changed since
# VELMORA_LINT_BASE when that names a revision.
set -euo pipefail
cd "$(dirname "$0")/.."

cpp_files() { git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done; }

if [ "${1:-}" = "--fix" ]; then
  cpp_files | xargs -r -P "$(nproc)" -n 16 clang-format -i
  exit 0
fi

build_dir=${1:-build/debug}

# Format: every C++ file must be as clang-format leaves it.
drift=$(cpp_files | xargs -r -P "$(nproc)" -n 16 clang-format --dry-run 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$drift" ]; then
  echo "lint: these files differ from .clang-format (bash scripts/lint.sh --fix reformats them):"
  printf '  %s\n' $drift
  exit 1
fi

# Lint: clang-tidy with the build's own compile commands.
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "lint: no $build_dir/compile_commands.json; configure the build first" >&2
  exit 1
fi
if [ "${CI:-}" = "true" ] || [ "${VELMORA_LINT_ALL:-}" = "1" ]; then
  mapfile -t units < <(git ls-files -- '*.cpp')
else
  base=${VELMORA_LINT_BASE:-HEAD}
  mapfile -t changed < <({ git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
  units=()
  for f in "${changed[@]}"; do
    [ -f "$f" ] || continue
    case "$f" in
      *.cpp) units+=("$f") ;;
      *.h) [ -f "${f%.h}.cpp" ] && units+=("${f%.h}.cpp") ;;
    esac
  done
  mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u | sed '/^$/d')
fi
# Only units the build compiles (examples of a disabled option are skipped).
mapfile -t known < <(python3 - "$build_dir/compile_commands.json" "${units[@]}" <<'PY'
import json, os, sys
db = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
for f in sys.argv[2:]:
    if os.path.realpath(f) in db:
        print(f)
PY
)
if [ ${#known[@]} -eq 0 ]; then
  echo "lint: format clean; no translation unit to lint"
  exit 0
fi
# Each clang-tidy run writes its findings (standard output) to its own file and its counts
# (standard error) to another: runs or streams sharing one file interleave mid-line, and a
# broken line reads as a new finding.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
printf '%s\n' "${known[@]}" | LOGS="$logs" BUILD_DIR="$build_dir" xargs -P "$(nproc)" -n 4 \
  sh -c 'out=$(mktemp "$LOGS/tidy.XXXXXX"); clang-tidy -p "$BUILD_DIR" --quiet "$@" >"$out" 2>"$out.err" || true' tidy
log="$logs/all"
cat "$logs"/tidy.?????? >"$log" 2>/dev/null || true
# A finding is known when scripts/tidy-baseline.txt lists it (path, check and message, without
# the line, so edits elsewhere in a file keep it known); the list only shrinks.
root=$(pwd)
findings=$(grep -E ': (warning|error):' "$log" | sed -E "s#^$root/##; s#^([^:]+):[0-9]+:[0-9]+: #\1: #" | sort -u || true)
new=$(comm -23 <(printf '%s\n' "$findings" | sed '/^$/d') <(sort -u scripts/tidy-baseline.txt))
if [ -n "$new" ]; then
  echo "lint: new clang-tidy findings:"
  printf '%s\n' "$new"
  exit 1
fi
echo "lint: format clean; no new clang-tidy finding over ${#known[@]} translation unit(s)"
