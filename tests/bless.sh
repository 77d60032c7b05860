#!/usr/bin/env bash
# Rewrites the expected files of case folders (tests/cases/<program>/<case>/:
# the exit codes in expect, console.txt, console_with_result.txt, result.txt)
# from runs of the current build, for when a program's output changes on
# purpose, such as a reworded comment. Review the result with git diff before
# committing it: whatever the build does now becomes the expectation.
#
#   tests/bless.sh [--build BUILD_DIR] CASE_FOLDER...     (default build)
#
# A new case needs only its input files and an expect file with `exit = 0`
# (and `exit_with_result = 0` for the run with a result file); bless fills in the rest.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ "${1:-}" = --build ]; then
  build=$(cd "$2" && pwd)
  shift 2
fi
if [ $# -eq 0 ]; then
  echo "usage: $0 [--build BUILD_DIR] CASE_FOLDER..." >&2
  exit 2
fi
runner=$build/tests/e2e_runner
if [ ! -x "$runner" ]; then
  echo "bless: $runner not found; build the tests first (cmake --build $build)" >&2
  exit 2
fi

status=0
for folder in "$@"; do
  dir=$(cd "$folder" 2> /dev/null && pwd) || { echo "bless: no folder $folder" >&2; status=1; continue; }
  if [ ! -f "$dir/expect" ]; then
    echo "bless: $folder has no expect file" >&2
    status=1
    continue
  fi
  case_name=$(basename "$dir")
  program=$(basename "$(dirname "$dir")")
  cases=$(dirname "$(dirname "$dir")")
  if ARBITON_CASES_DIR=$cases ARBITON_E2E_CASE=$program/$case_name ARBITON_E2E_BLESS=1 "$runner" > /dev/null; then
    echo "blessed $program/$case_name"
  else
    echo "bless: $program/$case_name could not be blessed; run it for the reason:" >&2
    echo "  ARBITON_CASES_DIR=$cases ARBITON_E2E_CASE=$program/$case_name ARBITON_E2E_BLESS=1 $runner" >&2
    status=1
  fi
done
exit $status
