#!/usr/bin/env bash
# What a run never does, shown on the built programs the way a careless
# judging system or a hostile contestant would run them: closed standard
# descriptors, a file size limit, a result file that is one of the files read
# (by its path or through a link), a run killed part way, 200 runs on one
# result path at once, a FIFO whose writer sends one wrong byte and keeps it
# open, and a pipe or FIFO whose writer sends a first line that decides and
# keeps it open. Each case names what it shows; every run is bounded by a
# timeout.
#
#   tests/run_safety.sh <build-folder>
set -uo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <build-folder>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
compare=$build/compare_checker
verdict=$build/tests/verdict_checker
solver=$build/polygon_solver
arc_solver=$build/arc_solver
for program in "$compare" "$verdict" "$solver" "$arc_solver"; do
  if [ ! -x "$program" ]; then
    echo "$program is missing: build it first" >&2
    exit 2
  fi
done
command -v iconv > /dev/null || { echo "iconv is missing" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/arbiton-safety.XXXXXX")
failed=0
passed=0
writer=""
cleanup() {
  [ -n "$writer" ] && kill "$writer" 2> /dev/null
  if [ "$failed" -eq 0 ]; then rm -rf "$work"; else echo "the files of the failed cases are kept in $work"; fi
}
trap cleanup EXIT
limit=20

# The programs write code page 866; the expected texts are written in UTF-8 here.
cp866() { printf '%s' "$1" | iconv -f UTF-8 -t CP866; }
# The console line of a run without a result file.
console_line() { cp866 "$1 $2 "; printf '\r\n'; }
# The three lines of a result file.
result_lines() {
  cp866 ".Arbiton Result Number = $1"; printf '\r\n'
  cp866 ".Result name (optional) = $2"; printf '\r\n'
  cp866 ".Check Comments = $3"; printf '\r\n'
}

# Each case runs in a fresh folder of its own with the checkers' files
# in.txt, out.txt, ans.txt (a wrong answer "c" for "d" in position 3) and the
# solver's input.txt (a square).
fresh() {
  dir=$work/$1
  mkdir -p "$dir"
  cd "$dir" || exit 1
  printf '1\n' > in.txt
  printf 'abc\n' > out.txt
  printf 'abd\n' > ans.txt
  printf '4\r\n0 0\r\n1 0\r\n1 1\r\n0 1\r\n' > input.txt
  for f in in.txt out.txt ans.txt input.txt; do cp "$f" "saved-$f"; done
}
wa_comment='"c" вместо "d" в позиции 3'
square_answer=$(printf 'YES\r\n0 0 1 1\r\n_'); square_answer=${square_answer%_}

# run OUT ERR PROGRAM ARGS...: the run's console and error bytes go to OUT and ERR; sets rc.
run() {
  local out=$1 err=$2
  shift 2
  timeout -k 2 "$limit" "$@" > "$out" 2> "$err"
  rc=$?
}
# run_limited BYTES XFSZ OUT ERR PROGRAM ARGS...: the same with files limited
# to BYTES and SIGXFSZ "ignored" or left at its "default" by the caller; the
# console and error bytes pass through pipes, which the limit does not cut.
run_limited() {
  local bytes=$1 xfsz=$2 out=$3 err=$4
  shift 4
  (
    if [ "$xfsz" = ignored ]; then trap '' XFSZ; else trap - XFSZ; fi
    timeout -k 2 "$limit" prlimit --fsize="$bytes" "$@" 2>&1 1>&3 | cat > "$err"
    exit "${PIPESTATUS[0]}"
  ) 3>&1 | cat > "$out"
  rc=${PIPESTATUS[0]}
}

# ok NAME / bad NAME WHY: one line per case.
ok() { printf 'ok    %s\n' "$1"; passed=$((passed + 1)); }
bad() { printf 'FAIL  %s: %s\n' "$1" "$2"; failed=$((failed + 1)); }
# same FILE EXPECTED: the file holds exactly the bytes of EXPECTED (a file
# or a process substitution).
same() { [ -f "$1" ] && cmp -s "$1" "$2"; }
untouched() {
  local f
  for f in in.txt out.txt ans.txt input.txt; do cmp -s "$f" "saved-$f" || return 1; done
}
no_temp_files() { ! ls -A "$1" | grep -q arbiton-result; }

echo "== closed standard descriptors"
fresh closed_checker
printf 'x\n' > res
timeout -k 2 "$limit" "$compare" in.txt out.txt ans.txt res 0<&- 1>&- 2>&-
rc=$?
if [ "$rc" -eq 0 ] && same res <(result_lines 2 'WA Неверный ответ' "$wa_comment") && untouched; then
  ok "checker, 0 1 2 closed: the result file holds the verdict, the inputs are untouched"
else bad "checker, 0 1 2 closed" "exit $rc, result $(od -c res | head -3)"; fi

for closed in '2' '0 2' '0 1 2'; do
  fresh "closed_solver_${closed// /_}"
  printf '4 0 0 1 0 1 1 0 x' > input.txt
  redirections=""
  for fd in $closed; do redirections="$redirections $fd>&-"; done
  eval "timeout -k 2 $limit \"\$solver\" $redirections"
  rc=$?
  if [ "$rc" -eq 1 ] && same answer.txt /dev/null; then
    ok "solver, $closed closed, a broken input: exit 1 and answer.txt stays empty"
  else bad "solver, $closed closed, a broken input" "exit $rc, answer.txt: $(od -c answer.txt | head -3)"; fi
done

for closed in '2' '0 1 2'; do
  fresh "closed_arc_solver_${closed// /_}"
  printf '3 2 1 2 2 3 1 2 3' > input.txt
  printf 'stale\r\n' > answer.txt
  redirections=""
  for fd in $closed; do redirections="$redirections $fd>&-"; done
  eval "timeout -k 2 $limit \"\$arc_solver\" $redirections"
  rc=$?
  if [ "$rc" -eq 1 ] && same answer.txt /dev/null; then
    ok "arc_solver, $closed closed, a broken test: exit 1 and answer.txt empty"
  else bad "arc_solver, $closed closed, a broken test" "exit $rc, answer.txt: $(od -c answer.txt | head -3)"; fi
done

echo "== a file size limit"
for caller in ignored default; do
  fresh "size_solver_$caller"
  printf 'stale\r\n' > answer.txt
  run_limited 6 "$caller" out err "$solver"
  if [ "$rc" -eq 1 ] && same answer.txt /dev/null &&
     same err <(printf 'polygon_solver: cannot write answer file "answer.txt": File too large\n'); then
    ok "solver, 6 bytes allowed, SIGXFSZ $caller by the caller: exit 1, answer.txt empty, one line on stderr"
  else bad "solver, 6 bytes allowed, SIGXFSZ $caller" "exit $rc, answer.txt: $(od -c answer.txt | head -3), stderr: $(cat err)"; fi

  fresh "size_checker_$caller"
  result_lines 0 ok "" > res
  run_limited 20 "$caller" out err "$compare" in.txt out.txt ans.txt res
  if [ "$rc" -eq 4 ] && same out <(console_line 'Облом' 'Невозможно создать файл результатов res: превышен предельный размер файла (EFBIG)') &&
     same res /dev/null && no_temp_files .; then
    ok "checker, 20 bytes allowed, SIGXFSZ $caller by the caller: the failure on the console, no old verdict, no stray file"
  else bad "checker, 20 bytes allowed, SIGXFSZ $caller" "exit $rc, console: $(od -c out | head -3), result: $(od -c res | head -2)"; fi
done

for caller in ignored default; do
  fresh "size_arc_solver_$caller"
  printf '3 3 1 2 2 3 3 1 1 2 3' > input.txt
  printf 'stale\r\n' > answer.txt
  run_limited 20 "$caller" out err "$arc_solver"
  if [ "$rc" -eq 1 ] && same answer.txt /dev/null && no_temp_files . &&
     same err <(printf 'arc_solver: cannot write answer file "answer.txt": File too large\n'); then
    ok "arc_solver, 20 bytes allowed, SIGXFSZ $caller by the caller: exit 1, answer.txt empty, no stray file, one line on stderr"
  else bad "arc_solver, 20 bytes allowed, SIGXFSZ $caller" "exit $rc, answer.txt: $(od -c answer.txt | head -3), stderr: $(cat err)"; fi
done

echo "== a result file that is a file the run reads"
args=(in.txt out.txt ans.txt)
for i in 0 1 2; do
  for form in path symlink hardlink; do
    fresh "same_${i}_$form"
    name=${args[$i]}
    case $form in
      path) result=$name ;;
      symlink) ln -s "$name" link; result=link ;;
      hardlink) ln "$name" link; result=link ;;
    esac
    run out err "$compare" in.txt out.txt ans.txt "$result"
    if [ "$rc" -eq 4 ] && same out <(console_line 'Облом' "Файл результатов совпадает с читаемым файлом $name") && untouched; then
      ok "checker, result = $name by its $form: failure on the console, $name untouched"
    else bad "checker, result = $name by its $form" "exit $rc, console: $(iconv -f CP866 -t UTF-8 < out)"; fi
  done
done
fresh same_device
run out err "$compare" in.txt /dev/null /dev/null /dev/null
if [ "$rc" -eq 0 ] && same out <(printf '\r\n'); then
  ok "checker, result = /dev/null, also read as output and answer: a device is no conflict"
else bad "checker, result = /dev/null read as output and answer" "exit $rc"; fi
for form in symlink hardlink; do
  fresh "same_solver_$form"
  rm -f answer.txt
  if [ "$form" = symlink ]; then ln -s input.txt answer.txt; else ln input.txt answer.txt; fi
  run out err "$solver"
  if [ "$rc" -eq 1 ] && untouched && [ ! -s out ] &&
     [ "$(cat err)" = 'polygon_solver: answer file "answer.txt" is the input file "input.txt": nothing is written' ]; then
    ok "solver, answer.txt a $form to input.txt: exit 1, one line on stderr, input.txt untouched"
  else bad "solver, answer.txt a $form to input.txt" "exit $rc, stderr: $(cat err)"; fi
done

for form in symlink hardlink; do
  fresh "same_arc_solver_$form"
  printf '3 3 1 2 2 3 3 1 1 2 3' > input.txt
  cp input.txt saved-input.txt
  rm -f answer.txt
  if [ "$form" = symlink ]; then ln -s input.txt answer.txt; else ln input.txt answer.txt; fi
  run out err "$arc_solver"
  if [ "$rc" -eq 1 ] && untouched && [ ! -s out ] &&
     [ "$(cat err)" = 'arc_solver: answer file "answer.txt" is the input file "input.txt": nothing is written' ]; then
    ok "arc_solver, answer.txt a $form to input.txt: exit 1, one line on stderr, input.txt untouched"
  else bad "arc_solver, answer.txt a $form to input.txt" "exit $rc, stderr: $(cat err)"; fi
done

echo "== result paths that are links, devices or cannot be created"
fresh link_result
mkdir elsewhere
printf 'old\r\n' > elsewhere/target
ln -s elsewhere/target res
run out err "$compare" in.txt out.txt ans.txt res
if [ "$rc" -eq 0 ] && [ -L res ] && same elsewhere/target <(result_lines 2 'WA Неверный ответ' "$wa_comment") &&
   no_temp_files . && no_temp_files elsewhere; then
  ok "checker, result a link: still the link, its target holds the verdict"
else bad "checker, result a link" "exit $rc"; fi
fresh dangling_result
mkdir elsewhere
ln -s elsewhere/new res
run out err "$compare" in.txt out.txt ans.txt res
if [ "$rc" -eq 0 ] && [ -L res ] && same elsewhere/new <(result_lines 2 'WA Неверный ответ' "$wa_comment"); then
  ok "checker, result a link to a file not yet there: the link's target is created"
else bad "checker, result a dangling link" "exit $rc"; fi
fresh two_names
printf 'old\r\n' > res
ln res res2
run out err "$compare" in.txt out.txt ans.txt res
if [ "$rc" -eq 0 ] && same res2 <(result_lines 2 'WA Неверный ответ' "$wa_comment"); then
  ok "checker, result a file with a second name: both names show the verdict"
else bad "checker, result a file with a second name" "exit $rc"; fi
fresh kept_mode
printf 'old\r\n' > res
chmod 640 res
owner_note=""
# Only root can give a file away: then the owner must be kept too.
if [ "$(id -u)" -eq 0 ] && chown nobody res 2> /dev/null; then owner_note=" and owner"; fi
before=$(stat -c '%a %U %G' res)
run out err "$compare" in.txt out.txt ans.txt res
if [ "$rc" -eq 0 ] && [ "$(stat -c '%a %U %G' res)" = "$before" ] &&
   same res <(result_lines 2 'WA Неверный ответ' "$wa_comment"); then
  ok "checker, an existing result file: the new one keeps its permissions$owner_note"
else bad "checker, an existing result file keeps its permissions$owner_note" "before $before, after $(stat -c '%a %U %G' res)"; fi
# A judging system that names the file collecting the checker's standard
# output as the result file (/dev/stdout, or a link to it): the verdict and
# the console's line end after it both reach that file, whichever way it was
# opened, and it stays the one the console writes to. What was in it before
# the run is emptied like any earlier result.
for how in truncating appending header_before; do
  fresh "own_console_file_$how"
  printf 'earlier log line\n' > log
  ln -s /dev/stdout res
  case $how in
    truncating) timeout -k 2 "$limit" "$compare" in.txt out.txt ans.txt /dev/stdout > log 2> err ;;
    appending) timeout -k 2 "$limit" "$compare" in.txt out.txt ans.txt res >> log 2> err ;;
    header_before) { printf 'header\n'; timeout -k 2 "$limit" "$compare" in.txt out.txt ans.txt /dev/stdout; } > log 2> err ;;
  esac
  rc=$?
  if [ "$rc" -eq 0 ] && same log <(result_lines 2 'WA Неверный ответ' "$wa_comment"; printf '\r\n') && no_temp_files .; then
    ok "checker, result /dev/stdout, standard output a file ($how): the verdict, then the console line end"
  else bad "checker, result /dev/stdout, standard output a file ($how)" "exit $rc, log: $(od -c log | head -3)"; fi
done
fresh missing_folder
run out err "$compare" in.txt out.txt ans.txt no/such/folder/res
if [ "$rc" -eq 4 ] && same out <(console_line 'Облом' 'Невозможно создать файл результатов'); then
  ok "checker, result in a folder that does not exist: the comment of a result file that cannot be created"
else bad "checker, result in a missing folder" "exit $rc, console: $(iconv -f CP866 -t UTF-8 < out)"; fi

echo "== a run killed part way"
fresh killed
result_lines 0 ok "" > res
mkfifo fifo
# Started directly (a timeout around it would be what the kill hits); the
# wait below is bounded and the kill ends it in any case.
"$compare" in.txt fifo ans.txt res > out 2> err &
checker=$!
# The writer opens the FIFO (so the checker has started reading) and sends nothing.
( exec 3> fifo; : > opened; exec sleep "$limit" ) &
writer=$!
for _ in $(seq 100); do [ -e opened ] && break; sleep 0.1; done
kill -KILL "$checker" 2> /dev/null
wait "$checker" 2> /dev/null
kill "$writer" 2> /dev/null; wait "$writer" 2> /dev/null; writer=""
if [ -e opened ] && [ ! -s res ]; then
  ok "checker killed while reading: the previous run's verdict is gone from the result path"
else bad "checker killed while reading" "result: $(od -c res | head -2)"; fi

echo "== 200 runs at once on one result path"
fresh parallel
for i in $(seq 200); do printf '2\nrun %d\n' "$i" > "ans$i"; done
timeout -k 2 120 bash -c '
  for i in $(seq 200); do "$1" in.txt out.txt "ans$i" res > /dev/null 2>&1 || echo "run $i: exit $?" & done
  wait' _ "$verdict" > failures
rc=$?
matches=""
for i in $(seq 200); do
  if same res <(result_lines 2 'WA Неверный ответ' "run $i"); then matches=$i; break; fi
done
if [ "$rc" -eq 0 ] && [ ! -s failures ] && [ -n "$matches" ] && no_temp_files .; then
  ok "200 runs on one result path: every run ended well, the file is run $matches's whole result, no stray file"
else bad "200 runs on one result path" "batch exit $rc, $(head -3 failures), result: $(od -c res | head -3)"; fi

echo "== a FIFO writer that sends a wrong first byte and keeps the pipe open"
fresh fifo_verdict
printf 'a' > ans.txt
mkfifo fifo
( exec 3> fifo; printf 'x' >&3; exec sleep 60 ) &
writer=$!
# The verdict needs the first byte only; the writer would hold the pipe for a minute.
run out err timeout 5 "$compare" in.txt fifo ans.txt
kill "$writer" 2> /dev/null; wait "$writer" 2> /dev/null; writer=""
if [ "$rc" -eq 2 ] && same out <(console_line 'WA Неверный ответ' '"x" вместо "a" в позиции 1'); then
  ok "FIFO with one wrong byte, held open: the verdict comes without waiting for the end"
else bad "FIFO with one wrong byte, held open" "exit $rc (124: still waiting after 5 s)"; fi

echo "== a first line that decides the verdict, the pipe or FIFO held open after it"
arc=$build/arc_checker
if [ -x "$arc" ]; then
  for kind in pipe fifo; do
    fresh "line_verdict_$kind"
    printf 'YES\r\n' > ans.txt
    # The writer sends one line and would hold the pipe for longer than the run may take.
    if [ "$kind" = pipe ]; then
      exec {held}< <(printf 'NO\n'; exec sleep 30)
      writer=$!
      run out err "$arc" in.txt /dev/stdin ans.txt <&"$held"
    else
      mkfifo fifo
      ( exec 3> fifo; printf 'NO\n' >&3; exec sleep 30 ) &
      writer=$!
      run out err "$arc" in.txt fifo ans.txt
    fi
    holding=no
    kill -0 "$writer" 2> /dev/null && holding=yes
    [ "$kind" = pipe ] && exec {held}<&-
    kill "$writer" 2> /dev/null; wait "$writer" 2> /dev/null; writer=""
    if [ "$rc" -eq 2 ] && [ "$holding" = yes ] && same out <(console_line 'WA Неверный ответ' 'NO вместо YES'); then
      ok "arc_checker, NO on a $kind held open: the verdict comes while the writer still holds it"
    else bad "arc_checker, NO on a $kind held open" "exit $rc (124: still waiting after $limit s), writer holding: $holding"; fi
  done
fi

echo "== a descriptor limit: the system's shortage is a failure of the check, never the contestant's"
# Under 3 descriptors the system's loader cannot open the C library and the
# program does not start (exit 127). From 4 on, a file that cannot be opened
# for want of descriptors fails the check naming the file and the reason;
# once every file opens, the verdict is the usual one.
for n in 3 4 5 6 7 8; do
  for protocol in own result cms exitcode validator; do
    fresh "nofile_${n}_$protocol"
    mkdir feedback
    case $protocol in
      own) args=("$compare" in.txt out.txt ans.txt); verdict=2; failure=4 ;;
      result) args=("$compare" in.txt out.txt ans.txt res); verdict=0; failure=4 ;;
      cms) args=("$compare"_cms in.txt ans.txt out.txt); verdict=0; failure=1 ;;
      exitcode) args=("$compare"_exitcode in.txt out.txt ans.txt); verdict=1; failure=3 ;;
      validator) args=("$compare"_validator in.txt ans.txt feedback); verdict=43; failure=1 ;;
    esac
    [ -x "${args[0]}" ] || continue
    # The program gets descriptors 0, 1 and 2 only, whatever this script inherited.
    (
      for fd in $(ls /proc/$BASHPID/fd); do [ "$fd" -gt 2 ] && eval "exec $fd>&-"; done
      exec timeout -k 2 "$limit" prlimit --nofile="$n" "${args[@]}"
    ) < out.txt > out 2> err
    rc=$?
    reports=$( (cat out err; cat res feedback/* 2> /dev/null) | iconv -f CP866 -t UTF-8 2> /dev/null || cat out err)
    if [ "$n" -eq 3 ] && [ "$rc" -eq 127 ] && grep -q 'error while loading shared libraries' err; then
      ok "limit 3, $protocol: the loader refuses to start the program"
    elif [ "$rc" -eq "$verdict" ] && ! grep -q 'Облом' <<< "$reports"; then
      ok "limit $n, $protocol: every file opens, the usual verdict (exit $rc)"
    elif [ "$rc" -eq "$failure" ] && grep -q 'EMFILE' <<< "$reports" && ! grep -q 'Отсутствует' <<< "$reports"; then
      ok "limit $n, $protocol: a failure of the check naming the shortage (exit $rc)"
    else bad "limit $n, $protocol" "exit $rc, reports: $reports"; fi
  done
done

echo "run safety: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
