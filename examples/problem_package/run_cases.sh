#!/bin/sh
# Judges the example problem package the way a problem-package judging
# system (Kattis problemtools, DOMjudge) does:
#   run_cases.sh PACKAGE_DIR VALIDATOR_PROGRAM [C++ compiler]
# VALIDATOR_PROGRAM (compare_checker_validator) is put into a copy of the
# package beside its output_validators/compare_checker/build and run
# scripts, and ../check_package.sh checks the copy: the input validator on
# every test, every submission through the output validator (accepted/ 42
# everywhere, wrong_answer/ 43 at least once), the jury's answers (42) and
# junk outputs (42 or 43).
set -eu
package=$(cd "$1" && pwd)
validator_program=$2
cxx=${3:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -R "$package" "$scratch/package"
cp "$validator_program" "$scratch/package/output_validators/compare_checker/compare_checker_validator"
"$(dirname "$0")/../check_package.sh" "$scratch/package" "$cxx"
