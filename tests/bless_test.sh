#!/usr/bin/env bash
# tests/bless.sh on a copy of a case folder whose expected files are spoiled
# (a wrong exit code, a wrong console, a missing result file): blessing must
# give back the original files byte for byte.
#
#   tests/bless_test.sh BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
original=$root/tests/cases/arc_checker/arcs_of_one_circle_write_a_dot
work=$(mktemp -d "${TMPDIR:-/tmp}/bless_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/arc_checker"
copy=$work/arc_checker/case
cp -R "$original" "$copy"

sed -i 's/^exit = .*/exit = 3/; s/^exit_with_result = .*/exit_with_result = 1/' "$copy/expect"
printf 'something else\r\n' > "$copy/console.txt"
rm "$copy/result.txt" "$copy/console_with_result.txt"

"$root/tests/bless.sh" --build "$build" "$copy"
diff -r "$original" "$copy"
echo "bless_test: the spoiled copy was blessed back to the original"
