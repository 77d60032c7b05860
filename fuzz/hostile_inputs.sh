#!/usr/bin/env bash
# The built checkers, end to end, on hostile files in every position: binary
# garbage, NUL bytes, over-long lines, a directory, /dev/null and /dev/zero;
# their problem-package validator programs on the same as standard input;
# the input validators with each of them as the test;
# arc_view with them as its files and with hostile picture paths.
# Every run must end within the time limit with an exit code 0..4 and no
# sanitizer report; where the outcome is fixed, the exit code and a piece of
# the console line are checked too.
#
#   fuzz/hostile_inputs.sh <build-folder>
#
# HOSTILE_BIG=1          also the 1 GiB one-line files (needs about 1 GiB in TMPDIR;
#                        prints time and peak RSS of each such run)
# HOSTILE_TIME_LIMIT     seconds per run (default 10)
# HOSTILE_BIG_TIME_LIMIT seconds per run that reads a 1 GiB file to its end (default 120)
set -uo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <build-folder>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
limit=${HOSTILE_TIME_LIMIT:-10}
big_limit=${HOSTILE_BIG_TIME_LIMIT:-120}
compare=$build/compare_checker
arc=$build/arc_checker
if [ ! -x "$compare" ]; then
  echo "$compare is missing: build it first" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/arbiton-hostile.XXXXXX")
failed=0
passed=0
cleanup() {
  if [ "$failed" -eq 0 ]; then rm -rf "$work"; else echo "the files of the failed runs are kept in $work"; fi
}
trap cleanup EXIT

# The console is code page 866; the expected pieces are written in UTF-8 here.
have_iconv=1
command -v iconv > /dev/null || have_iconv=0
have_time=1
[ -x /usr/bin/time ] || have_time=0

# run NAME EXIT PIECE [LIMIT] -- PROGRAM ARGS...
#   EXIT: the exit code required, or "any" for any of 0..4
#   PIECE: text the console line must hold (UTF-8), or "" for none
run() {
  local name=$1 want=$2 piece=$3 run_limit=$limit
  shift 3
  if [ "$1" != "--" ]; then run_limit=$1; shift; fi
  shift
  local out=$work/console err=$work/stderr stats=$work/stats
  local start end rc elapsed note=""
  start=$(date +%s.%N)
  if [ "$have_time" -eq 1 ]; then
    timeout -k 5 "$run_limit" /usr/bin/time -v -o "$stats" "$@" > "$out" 2> "$err"
  else
    timeout -k 5 "$run_limit" "$@" > "$out" 2> "$err"
  fi
  rc=$?
  end=$(date +%s.%N)
  elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
  if [ "$have_time" -eq 1 ] && [ -s "$stats" ]; then
    # /usr/bin/time reports a signal death as its own line; the program's exit code is rc.
    note=" peak RSS $(awk -F': ' '/Maximum resident set size/ { printf "%.1f MB", $2 / 1024 }' "$stats")"
  fi
  local problem=""
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    problem="did not end within $run_limit s"
  elif [ "$rc" -gt 4 ]; then
    problem="exit code $rc"
  elif grep -q -E 'ERROR: (Address|Leak|Memory)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)' "$err"; then
    problem="sanitizer report"
  elif [ "$want" != any ] && [ "$rc" -ne "$want" ]; then
    problem="exit code $rc, expected $want"
  elif [ -n "$piece" ] && [ "$have_iconv" -eq 1 ] &&
       ! grep -q -F -- "$(printf '%s' "$piece" | iconv -f UTF-8 -t CP866)" "$out"; then
    problem="console line lacks \"$piece\""
  fi
  if [ -z "$problem" ]; then
    printf 'ok    %-58s exit %d  %6s s%s\n' "$name" "$rc" "$elapsed" "$note"
    passed=$((passed + 1))
  else
    printf 'FAIL  %-58s %s (%s s)\n' "$name" "$problem" "$elapsed"
    printf '      console: %s\n' "$(head -c 300 "$out" | iconv -f CP866 -t UTF-8 2> /dev/null | tr -d '\r')"
    [ -s "$err" ] && sed 's/^/      stderr: /' "$err" | head -20
    failed=$((failed + 1))
  fi
}

cd "$work" || exit 1
mkdir folder
printf '1 2\n3\n' > text
printf '123' > text_chars
head -c 1048576 /dev/urandom > garbage
head -c 1048576 /dev/zero > nul
printf 'ab\0cd\0\n' > nul_inside
head -c 300 /dev/zero | tr '\0' x > line300
# A small arc test with a valid drawing, so that hostile files meet every reader.
printf '3 3\n1 2\n2 3\n3 1\n1 2 3\n' > arc_input
printf 'YES\n0 0\n2 0\n1 2\n1 0\n1.5 1\n0.5 1\n' > arc_output
printf 'YES\n' > arc_answer
{ printf 'YES\n'; cat garbage; } > arc_yes_garbage
{ printf 'YES\n'; cat nul; } > arc_yes_nul

# Each hostile file in turn as the input, the output and the answer of a
# program whose reference files are given, then the devices and the folder as
# its result file (the result file is written, so no plain files there).
# A folder is always a read error (exit 4); the other outcomes vary.
sweep() {
  local label=$1 program=$2 input=$3 output=$4 answer=$5 hostile want
  for hostile in garbage nul nul_inside line300 /dev/null /dev/zero folder; do
    want=any
    case $hostile in folder) want=4 ;; esac
    run "$label: input   = $hostile" "$want" "" -- "$program" "$hostile" "$output" "$answer"
    run "$label: output  = $hostile" "$want" "" -- "$program" "$input" "$hostile" "$answer"
    run "$label: answer  = $hostile" "$want" "" -- "$program" "$input" "$output" "$hostile"
  done
  for hostile in /dev/null /dev/zero folder; do
    run "$label: result  = $hostile" any "" -- "$program" "$input" "$output" "$answer" "$hostile"
  done
}

echo "== compare_checker ($compare)"
c=$compare
run "compare: reference run"                          0 "" -- "$c" text text text_chars
sweep compare "$c" text text text_chars
run "compare: garbage against itself"                 0 "" -- "$c" text garbage garbage
run "compare: NUL bytes against themselves"           0 "" -- "$c" text nul nul
run "compare: NUL bytes against text"                 2 "вместо" -- "$c" text nul text_chars
run "compare: output /dev/null"                       2 "Слишком короткий ответ" -- "$c" text /dev/null text_chars
run "compare: output /dev/zero"                       2 "в позиции 1" -- "$c" text /dev/zero text_chars
run "compare: answer /dev/zero"                       2 "в позиции 1" -- "$c" text text /dev/zero
run "compare: output a folder"                        4 "Ошибка чтения" -- "$c" text folder text_chars
run "compare: answer a folder"                        4 "Ошибка чтения" -- "$c" text text folder
run "compare: result file a folder"                   4 "Невозможно создать файл результатов" -- "$c" text text text_chars folder
run "compare: result file /dev/null"                  0 "" -- "$c" text text text_chars /dev/null

if [ -x "$arc" ]; then
  echo "== arc_checker ($arc)"
  a=$arc
  run "arc: reference run"                            0 "" -- "$a" arc_input arc_output arc_answer
  sweep arc "$a" arc_input arc_output arc_answer
  run "arc: YES then garbage"                         any "" -- "$a" arc_input arc_yes_garbage arc_answer
  run "arc: YES then NUL bytes"                       3 "Слишком длинная строка" -- "$a" arc_input arc_yes_nul arc_answer
  run "arc: output of NUL bytes"                      3 "Слишком длинная строка" -- "$a" arc_input nul arc_answer
  run "arc: output /dev/zero"                         3 "Слишком длинная строка" -- "$a" arc_input /dev/zero arc_answer
  run "arc: answer /dev/zero"                         4 "Слишком длинная строка" -- "$a" arc_input arc_output /dev/zero
  run "arc: input /dev/zero"                          4 "Слишком длинная строка" -- "$a" /dev/zero arc_output arc_answer
  run "arc: output /dev/null"                         3 "Неожиданный конец файла" -- "$a" arc_input /dev/null arc_answer
  run "arc: answer /dev/null"                         4 "Неожиданный конец файла" -- "$a" arc_input arc_output /dev/null
  run "arc: output a folder"                          4 "Ошибка чтения" -- "$a" arc_input folder arc_answer
else
  echo "== arc_checker: not built in $build, left out"
fi

view=$build/arc_view
if [ -x "$view" ]; then
  echo "== arc_view ($view)"
  # Each hostile file as each of the checker's files: the verdict on the
  # console and a picture of what could be read (exit 0).
  for hostile in garbage nul nul_inside line300 arc_yes_garbage arc_yes_nul /dev/null /dev/zero folder; do
    for place in 0 1 2; do
      files=(arc_input arc_output arc_answer)
      files[place]=$hostile
      rm -f picture.svg
      run "arc_view: file $((place + 1)) = $hostile" 0 "" -- "$view" "${files[@]}" picture.svg
      if [ ! -s picture.svg ]; then
        printf 'FAIL  %-58s %s\n' "arc_view: file $((place + 1)) = $hostile" "no picture"
        failed=$((failed + 1))
      fi
      run "arc_view --exact: file $((place + 1)) = $hostile" 0 "" -- "$view" --exact "${files[@]}" picture.svg
    done
  done
  # Hostile picture paths: a folder is refused (exit 1); a device is written
  # as it is, never replaced by a file.
  run "arc_view: picture a folder"                    1 "" -- "$view" arc_input arc_output arc_answer folder
  run "arc_view: picture /dev/null"                   0 "" -- "$view" arc_input arc_output arc_answer /dev/null
  if [ ! -c /dev/null ]; then
    printf 'FAIL  %-58s %s\n' "arc_view: picture /dev/null" "/dev/null is no longer a device"
    failed=$((failed + 1))
  fi
  run "arc_view: picture one of its files"            1 "" -- "$view" arc_input arc_output arc_answer arc_output
  # A link is written through and stays a link: its target gets the picture.
  rm -f picture_target.svg
  ln -sfn picture_target.svg picture_link.svg
  run "arc_view: picture a link"                      0 "" -- "$view" arc_input arc_output arc_answer picture_link.svg
  if [ ! -L picture_link.svg ] || ! grep -q '<svg' picture_target.svg 2> /dev/null; then
    printf 'FAIL  %-58s %s\n' "arc_view: picture a link" "the link was replaced or its target has no picture"
    failed=$((failed + 1))
  fi
  # A link to its own standard output (what /dev/stdout is), that output a file.
  ln -sfn /proc/self/fd/1 stdout_link
  "$view" arc_input arc_output arc_answer stdout_link > stdout_file 2> /dev/null
  if [ ! -L stdout_link ] || ! grep -q '<svg' stdout_file; then
    printf 'FAIL  %-58s %s\n' "arc_view: picture its own standard output" "the link was replaced or the output has no picture"
    failed=$((failed + 1))
  else
    printf 'ok    %s\n' "arc_view: picture its own standard output"; passed=$((passed + 1))
  fi
else
  echo "== arc_view: not built in $build, left out"
fi

# The input validators read a test on standard input: every hostile file
# there must be refused (43) within the time limit, the reason on standard
# error, nothing on standard output (/dev/zero is an endless item).
for name in arc_validator polygon_validator; do
  program=$build/$name
  if [ ! -x "$program" ]; then
    echo "== $name: not built in $build, left out"
    continue
  fi
  echo "== $name ($program)"
  for hostile in garbage nul nul_inside line300 text /dev/null /dev/zero; do
    timeout -k 5 "$limit" "$program" < "$hostile" > "$work/console" 2> "$work/stderr"
    rc=$?
    problem=""
    if [ "$rc" -ne 43 ]; then
      problem="exit code $rc, expected 43"
    elif grep -q -E 'ERROR: (Address|Leak|Memory)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)' "$work/stderr"; then
      problem="sanitizer report"
    elif [ -s "$work/console" ]; then
      problem="standard output not empty"
    elif [ "$(wc -l < "$work/stderr")" -ne 1 ]; then
      problem="not one line on standard error"
    fi
    if [ -z "$problem" ]; then
      printf 'ok    %-58s exit %d\n' "$name < $hostile" "$rc"
      passed=$((passed + 1))
    else
      printf 'FAIL  %-58s %s\n' "$name < $hostile" "$problem"
      sed 's/^/      stderr: /' "$work/stderr" | head -5
      failed=$((failed + 1))
    fi
  done
done

# The problem-package validator programs take the contestant's output on
# standard input: every hostile file there must end in 42 or 43 (never a
# judge error, which would disable the validator), with nothing on standard
# output and judgemessage.txt written.
# run_validator NAME PROGRAM INPUT ANSWER HOSTILE_STDIN
run_validator() {
  local name=$1 program=$2 input=$3 answer=$4 hostile=$5 rc problem=""
  rm -rf feedback && mkdir feedback
  timeout -k 5 "$limit" "$program" "$input" "$answer" feedback < "$hostile" > "$work/console" 2> "$work/stderr"
  rc=$?
  if [ "$rc" -ne 42 ] && [ "$rc" -ne 43 ]; then
    problem="exit code $rc"
  elif grep -q -E 'ERROR: (Address|Leak|Memory)Sanitizer|runtime error:|SUMMARY: (Address|Undefined)' "$work/stderr"; then
    problem="sanitizer report"
  elif [ -s "$work/console" ]; then
    problem="standard output not empty"
  elif [ ! -s feedback/judgemessage.txt ]; then
    problem="no judgemessage.txt"
  fi
  if [ -z "$problem" ]; then
    printf 'ok    %-58s exit %d\n' "$name" "$rc"
    passed=$((passed + 1))
  else
    printf 'FAIL  %-58s %s\n' "$name" "$problem"
    [ -s "$work/stderr" ] && sed 's/^/      stderr: /' "$work/stderr" | head -20
    failed=$((failed + 1))
  fi
}

echo "== validator programs, hostile standard input"
# text_chars is the compare answer itself, arc_output a valid drawing.
for hostile in text_chars arc_output garbage nul nul_inside line300 arc_yes_garbage arc_yes_nul /dev/null /dev/zero; do
  if [ -x "$compare"_validator ]; then
    run_validator "compare_validator: stdin = $hostile" "$compare"_validator text text_chars "$hostile"
  fi
  if [ -x "$arc"_validator ]; then
    run_validator "arc_validator: stdin = $hostile" "$arc"_validator arc_input arc_answer "$hostile"
  fi
done

if [ "${HOSTILE_BIG:-0}" = 1 ]; then
  echo "== 1 GiB lines"
  # One line of 2^30 non-blank bytes and no line end.
  head -c 1073741824 /dev/zero | tr '\0' x > big
  printf 'x' > one_x
  run "compare: 1 GiB line against itself (read whole)"   0 "" "$big_limit" -- "$compare" text big big
  run "compare: 1 GiB line against one character"        2 "Слишком длинный ответ" -- "$compare" text big one_x
  run "compare: one character against a 1 GiB line"      2 "Слишком короткий ответ" -- "$compare" text one_x big
  if [ -x "$arc" ]; then
    run "arc: 1 GiB first line of the output"             3 "Слишком длинная строка" -- "$arc" arc_input big arc_answer
    run "arc: 1 GiB first line of the answer"             4 "Слишком длинная строка" -- "$arc" arc_input arc_output big
    run "arc: 1 GiB token in the input"                   4 "Слишком длинная строка" -- "$arc" big arc_output arc_answer
  fi
  rm -f big
else
  echo "== 1 GiB lines: left out (HOSTILE_BIG=1 runs them)"
fi

echo "hostile inputs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
