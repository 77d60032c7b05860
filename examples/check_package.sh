#!/bin/sh
# Checks a complete problem package the way a problem-package judging system
# (Kattis problemtools, DOMjudge) uses it:
#   check_package.sh PACKAGE_DIR [C++ compiler]
# Every folder of input_validators/ and output_validators/ with build and
# run scripts is copied to a scratch folder and built with ./build; a source
# file or a folder of sources in input_validators/ is compiled. Then, with empty
# environments and from another working folder:
# - every input validator on every test (standard input, the flags of
#   testdata.yaml's input_validator_flags when data/ has one): 42;
# - every submission (a C++ file, or a folder of C++ files compiled
#   together) on every test, its output judged by the output validator
#   (./run input answer feedback_dir < output): accepted/ must get 42
#   everywhere, wrong_answer/ 43 at least once;
# - the jury's answers as output: 42;
# - junk outputs (empty, the bytes 0 to 255, printable ASCII): 42 or 43.
# Any other exit code is a judge error and fails the run.
set -eu
package=$(cd "$1" && pwd)
cxx=${2:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
mkdir "$scratch/elsewhere" "$scratch/programs" "$scratch/input_validators"

# build_folder FOLDER COPY: the folder copied and built; prints nothing.
build_folder() {
  cp -R "$1" "$2"
  (cd "$2" && ./build) > "$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; echo "FAIL: building $1" >&2; exit 1; }
}

# compile PROGRAM SOURCE...: a C++ program from its sources.
compile() {
  program=$1
  shift
  "$cxx" -O2 -std=c++20 -o "$program" "$@"
}

output_validators=$(ls -d "$package"/output_validators/*/)
set -- $output_validators
if [ $# -ne 1 ]; then
  echo "FAIL: $package/output_validators holds $# validators, not one" >&2
  exit 1
fi
build_folder "$1" "$scratch/output_validator"
run="$scratch/output_validator/run"

input_validators=""
for validator in "$package"/input_validators/*; do
  name=$(basename "$validator")
  if [ -d "$validator" ] && [ -f "$validator/build" ]; then
    build_folder "$validator" "$scratch/input_validators/$name"
    input_validators="$input_validators $scratch/input_validators/$name/run"
  elif [ -d "$validator" ]; then
    compile "$scratch/input_validators/$name" "$validator"/*.cpp
    input_validators="$input_validators $scratch/input_validators/$name"
  else
    compile "$scratch/input_validators/${name%.*}" "$validator"
    input_validators="$input_validators $scratch/input_validators/${name%.*}"
  fi
done

tests=$(ls "$package"/data/sample/*.in "$package"/data/secret/*.in)

# The input validators' flags from data/testdata.yaml, when it names any.
flags=""
if [ -f "$package/data/testdata.yaml" ]; then
  flags=$(sed -n 's/^input_validator_flags: *//p' "$package/data/testdata.yaml" | tr -d "'\"")
fi
for validator in $input_validators; do
  for input in $tests; do
    code=0
    # shellcheck disable=SC2086
    (cd "$scratch/elsewhere" && env -i "$validator" $flags < "$input" > "$scratch/validator_stdout" 2> "$scratch/validator_stderr") || code=$?
    if [ "$code" != 42 ]; then
      echo "FAIL: input validator $validator on $input: exit code $code: $(cat "$scratch/validator_stderr")" >&2
      failures=$((failures + 1))
    fi
  done
done
echo "input validators on every test: checked"

# validate OUTPUT_FILE IN ANS: prints the output validator's exit code.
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

for kind in accepted wrong_answer; do
  for source in "$package"/submissions/$kind/*; do
    [ -e "$source" ] || continue
    base=$(basename "$source")
    name=$kind/$base
    program="$scratch/programs/$kind-${base%.*}"
    if [ -d "$source" ]; then
      compile "$program" "$source"/*.cpp
    else
      compile "$program" "$source"
    fi
    accepted=0
    rejected=0
    for input in $tests; do
      answer=${input%.in}.ans
      (cd "$scratch/elsewhere" && "$program" < "$input" > "$scratch/output")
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
