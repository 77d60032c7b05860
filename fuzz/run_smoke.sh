#!/usr/bin/env bash
# A short run of every fuzz target: builds the fuzz tree with clang and the
# sanitizers, then runs each target for a few seconds from its seed corpus
# into a temporary corpus. Fails on any crash, sanitizer report, model
# mismatch or hang; skips (exit 0) where clang or libFuzzer is missing.
#
#   fuzz/run_smoke.sh [seconds per target]     (default 20, or FUZZ_SECONDS)
#
# FUZZ_BUILD_DIR: the build folder (default build-fuzz at the repository root).
# FUZZ_ARTIFACTS: where inputs that fail are kept (default a new temporary folder).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${FUZZ_SECONDS:-20}}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(fuzz_numbers fuzz_validation fuzz_arc_validator fuzz_polygon_validator fuzz_stream fuzz_compare fuzz_arc fuzz_fast_pass fuzz_polygon_reader fuzz_arc_view fuzz_arc_exact fuzz_arc_solver)

if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi

if ! command -v clang++ > /dev/null; then
  echo "fuzz smoke run skipped: clang++ is not installed"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/log"; then
  echo "fuzz smoke run skipped: clang++ cannot build a libFuzzer target here:"
  sed 's/^/  /' "$probe/log" | head -5
  exit 0
fi

echo "== configuring $build with $(clang++ --version | head -1)"
CXX=clang++ cmake -S "$root" -B "$build" -DARBITON_FUZZ=ON -DARBITON_SANITIZE=ON \
  -DARBITON_TESTS=OFF -DARBITON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$probe/configure.log" 2>&1 ||
  { cat "$probe/configure.log"; exit 1; }
# A folder configured earlier with another compiler keeps it, and leaves the targets out.
if grep -q 'fuzz targets are left out' "$probe/configure.log"; then
  cat "$probe/configure.log"
  echo "$build has no fuzz targets; remove it or set FUZZ_BUILD_DIR" >&2
  exit 1
fi
echo "== building the fuzz targets"
cmake --build "$build" --target fuzz -j "$(nproc)" > "$probe/build.log" || { tail -50 "$probe/build.log"; exit 1; }

artifacts=${FUZZ_ARTIFACTS:-$(mktemp -d "${TMPDIR:-/tmp}/arbiton-fuzz-artifacts.XXXXXX")}
mkdir -p "$artifacts"
passed=0
failed=0
for target in "${targets[@]}"; do
  corpus=$probe/corpus-$target
  mkdir -p "$corpus"
  log=$probe/$target.log
  echo "== $target: $seconds s from fuzz/corpus/$target"
  # -timeout: one input taking this long is a hang and fails the run.
  # -entropic_scale_per_exec_time: inputs that pass whole read blocks are slow;
  #  this keeps them from taking most of the time.
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -entropic_scale_per_exec_time=1 -artifact_prefix="$artifacts/$target-" \
       "$corpus" "$root/fuzz/corpus/$target" > "$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
    echo "   ok: ${runs:-?} inputs, $(ls "$corpus" | wc -l) new corpus entries, peak RSS ${rss:-?} MB"
    passed=$((passed + 1))
  else
    echo "   FAILED: the log follows; the failing input is kept in $artifacts"
    # From the first report line on (a model difference, a sanitizer or libFuzzer report).
    awk '/^fuzz_|runtime error|==[0-9]+==|^SUMMARY/ { on = 1 } on && !/^#[0-9]/' "$log" | head -80 | sed 's/^/   | /'
    failed=$((failed + 1))
  fi
done

if [ "$failed" -eq 0 ] && [ -z "${FUZZ_ARTIFACTS:-}" ]; then rm -rf "$artifacts"; fi
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
