#!/usr/bin/env bash
# Sets up what a fresh Debian machine lacks, builds, and runs one thing:
#   ./run.sh demo    the demonstration program (demo --full: as large as the
#                    terminal)
#   ./run.sh check   the console check program (glyphs, colours, key codes)
#   ./run.sh test    the whole test suite
#   ./run.sh bench   the benchmarks
#   ./run.sh pictures  draws the demonstration's screens into docs/ again
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config libgtest-dev libncurses-dev libvterm-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [cmake options]
# Warnings are errors only where asked for: the option is set on every call,
# since the build directory's cache would otherwise keep it from ./run.sh test.
build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVALITH_WERROR=OFF "$@" >/dev/null
  cmake --build build -j"$(nproc)"
}

case "${1:-}" in
  demo)
    install_missing "${packages[@]}"
    build >&2
    exec build/demo/orvalith-demo "${@:2}"
    ;;
  check)
    install_missing "${packages[@]}"
    build >&2
    exec build/tools/orvalith-consolecheck
    ;;
  test)
    install_missing "${packages[@]}"
    # Warnings are errors here, as in CI; other builds only show them.
    build -DORVALITH_WERROR=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  bench)
    # The file viewer's benchmark measures less beside it.
    install_missing "${packages[@]}" less
    build
    for b in build/bench/*_bench; do
      [ -x "$b" ] || continue
      echo "== $b"
      "$b"
    done
    ;;
  pictures)
    install_missing "${packages[@]}"
    build
    cmake --build build --target pictures
    ;;
  *)
    echo "usage: $0 demo [--full]|check|test|bench|pictures" >&2
    exit 2
    ;;
esac
