#!/bin/sh
# Judges the example problem package the way a problem-package judging
# system (Kattis problemtools, DOMjudge) does, through its output validator:
#   run_cases.sh PACKAGE_DIR VALIDATOR_PROGRAM [C++ compiler]
# VALIDATOR_PROGRAM (compare_checker_validator) is copied beside the
# package's output_validators/compare_checker/build and run scripts in a
# scratch folder, ./build runs, and ./run judges, from another working
# folder, with an empty environment and the output on standard input:
# - every submission on every test: accepted/ must get 42 everywhere,
#   wrong_answer/ 43 at least once;
# - the jury's answers as output: 42;
# - junk outputs (empty, the bytes 0 to 255, printable ASCII): 42 or 43.
# Any other exit code is a judge error and fails the run.
set -eu
package=$(cd "$1" && pwd)
validator_program=$2
cxx=${3:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

mkdir "$scratch/validator" "$scratch/elsewhere" "$scratch/programs"
cp "$package/output_validators/compare_checker/build" "$package/output_validators/compare_checker/run" "$scratch/validator/"
cp "$validator_program" "$scratch/validator/compare_checker_validator"
(cd "$scratch/validator" && ./build)
run="$scratch/validator/run"

# validate OUTPUT_FILE IN ANS: prints the validator's exit code.
validate() {
  feedback="$scratch/feedback"
  rm -rf "$feedback"
  mkdir "$feedback"
  code=0
  (cd "$scratch/elsewhere" && env -i "$run" "$2" "$3" "$feedback/" < "$1" > "$scratch/validator_stdout") || code=$?
  if [ -s "$scratch/validator_stdout" ]; then
    echo "  validator wrote to standard output on $2" >&2
    code=99
  fi
  echo "$code"
}

judge_error() {
  echo "JUDGE ERROR: $1 (exit code $2)" >&2
  failures=$((failures + 1))
}

tests=$(ls "$package"/data/sample/*.in "$package"/data/secret/*.in)

for kind in accepted wrong_answer; do
  for source in "$package"/submissions/$kind/*.cpp; do
    name=$kind/$(basename "$source")
    program="$scratch/programs/$(basename "$source" .cpp)"
    "$cxx" -O2 -std=c++17 -o "$program" "$source"
    accepted=0
    rejected=0
    for input in $tests; do
      answer=${input%.in}.ans
      "$program" < "$input" > "$scratch/output"
      code=$(validate "$scratch/output" "$input" "$answer")
      case $code in
        42) accepted=$((accepted + 1)) ;;
        43) rejected=$((rejected + 1)) ;;
        *) judge_error "$name on $input" "$code" ;;
      esac
    done
    echo "$name: $accepted accepted, $rejected rejected"
    if [ $kind = accepted ] && [ $rejected -ne 0 ]; then
      echo "FAIL: $name was rejected" >&2
      failures=$((failures + 1))
    fi
    if [ $kind = wrong_answer ] && [ $rejected -eq 0 ]; then
      echo "FAIL: $name was accepted everywhere" >&2
      failures=$((failures + 1))
    fi
  done
done

for input in $tests; do
  answer=${input%.in}.ans
  code=$(validate "$answer" "$input" "$answer")
  [ "$code" = 42 ] || { echo "FAIL: the jury's answer $answer as output: exit code $code" >&2; failures=$((failures + 1)); }
done
echo "the jury's answers as output: checked"

: > "$scratch/junk_empty"
# byte_range FIRST LAST: the bytes FIRST to LAST, each once, in order.
byte_range() {
  i=$1
  while [ "$i" -le "$2" ]; do
    printf "\\$(printf %03o "$i")"
    i=$((i + 1))
  done
}
byte_range 0 255 > "$scratch/junk_bytes"
byte_range 32 126 > "$scratch/junk_ascii"
[ "$(wc -c < "$scratch/junk_bytes")" -eq 256 ] || { echo "could not write the 256 bytes" >&2; exit 1; }
for junk in "$scratch"/junk_*; do
  for input in $tests; do
    code=$(validate "$junk" "$input" "${input%.in}.ans")
    case $code in
      42|43) ;;
      *) judge_error "$(basename "$junk") on $input" "$code" ;;
    esac
  done
done
echo "junk outputs: checked"

if [ $failures -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "all cases as expected"
