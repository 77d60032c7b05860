#!/usr/bin/env bash
# Builds the Debian package and checks it as a judging machine would get it:
# lintian (no errors), the man pages through man and groff (no warnings),
# the libraries the programs need and the package declares, then `dpkg -i`, the installed
# examples built against the installed files (the template through the CMake package and
# pkg-config) with their cases run, an installed checker run
# on the bundled example, and `dpkg -r` at the end. Needs root for dpkg.
#   packaging/check_deb.sh [BUILD_DIR]     (default build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
scratch=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    # Another package tool may hold dpkg's lock for a while (a shared
    # machine): wait for it rather than leave the package installed.
    for _ in $(seq 60); do
      dpkg -r arbiton > /dev/null 2>&1 && break
      sleep 5
    done
    if dpkg -s arbiton > /dev/null 2>&1; then
      echo "arbiton could not be removed: $(dpkg -r arbiton 2>&1)" >&2
    fi
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DARBITON_TESTS=OFF -DARBITON_BENCH=OFF
cmake --build "$build" -j 4
rm -f "$build"/arbiton_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/arbiton_*.deb)
deb=${debs[0]}

dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
lintian --fail-on error --info --display-info --pedantic "$deb"

# Every page from the package itself, so that a machine that leaves out
# /usr/share/man on install still checks them.
dpkg-deb -x "$deb" "$scratch/root"
mapfile -t pages < <(find "$scratch"/root/usr/share/man -type f -name '*.gz' | sort)
[ -e "$scratch/root/usr/share/man/man3/arbiton.3.gz" ] || { echo "no man page arbiton(3)" >&2; exit 1; }
# Every program has its page, or a link to the page of the checker it is a form of.
for program in "$scratch"/root/usr/bin/*; do
  page="$scratch/root/usr/share/man/man1/$(basename "$program").1.gz"
  [ -e "$page" ] || { echo "no man page for $(basename "$program")" >&2; exit 1; }
done
for page in "${pages[@]}"; do
  warnings=$( { LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" > /dev/null; } 2>&1)
  warnings+=$( { zcat "$page" | groff -k -man -Tutf8 -ww -z; } 2>&1)
  if [ -n "$warnings" ]; then
    echo "man page $(basename "$page"):" >&2
    echo "$warnings" >&2
    exit 1
  fi
done
echo "man pages without warnings: ${pages[*]##*/}"

dpkg -i "$deb"
installed=yes
# The programs need nothing beyond the C library; arc_view alone also needs
# GMP and MPFR (its exact opinion), and the package declares them.
for program in $(dpkg -L arbiton | grep '^/usr/bin/'); do
  allowed='linux-vdso|libc\.so|libm\.so|ld-linux'
  [ "$(basename "$program")" = arc_view ] && allowed+='|libgmp\.so|libmpfr\.so'
  if ldd "$program" | grep -vE "$allowed" | grep -q .; then
    echo "$program needs more than it may:" >&2
    ldd "$program" >&2
    exit 1
  fi
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libgmp10 libmpfr6; do
  if ! grep -Eq "(^|, )$library( |,|$)" <<< "$depends"; then
    echo "the package does not declare $library: Depends: $depends" >&2
    exit 1
  fi
done
(cd examples/compare && compare_checker input.txt output.txt answer.txt)
# The headers lie in /usr/include: pkg-config adds no -I (a -isystem /usr/include
# made of it would break the C++ headers' #include_next).
pkg-config --cflags --libs arbiton
if [ -n "$(pkg-config --cflags-only-I arbiton)" ]; then
  echo "arbiton.pc names a system include folder: $(pkg-config --cflags-only-I arbiton)" >&2
  exit 1
fi

# The examples from their installed copies, as a jury member would start.
examples=/usr/share/doc/arbiton/examples
for example in "$examples"/*/; do
  name=$(basename "$example")
  cmake -S "$example" -B "$scratch/$name"
  cmake --build "$scratch/$name"
  ctest --test-dir "$scratch/$name" --output-on-failure
  # A checker built with arbiton_add_checker needs nothing beyond the C library.
  [[ $name == *_checker ]] || continue
  if ldd "$scratch/$name/$name" | grep -vE 'linux-vdso|libc\.so|libm\.so|ld-linux' | grep -q .; then
    echo "$name needs more than the C library:" >&2
    ldd "$scratch/$name/$name" >&2
    exit 1
  fi
done
cmake -S "$examples/template_checker" -B "$scratch/with_pkg_config" -DTEMPLATE_CHECKER_USE_PKG_CONFIG=ON
cmake --build "$scratch/with_pkg_config"
ctest --test-dir "$scratch/with_pkg_config" --output-on-failure
echo "the Debian package installs, builds its examples (the template both ways) and removes cleanly"
