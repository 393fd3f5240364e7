#!/usr/bin/env bash
# Shared by run.sh and test.sh: install what the build needs, then configure and build.
# Sourced, not run: it leaves BUILD_DIR set for the caller.

PACKAGES=(
  g++ cmake ninja-build pkg-config git ccache sqlite3 python3
  libgtest-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev librecast-dev libsqlite3-dev libglm-dev libstb-dev
  libopengl-dev
  libgl1-mesa-dri libegl1 libgles2 xvfb xauth
  fonts-quicksand fonts-dejavu-core
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_missing() {
  command -v dpkg-query >/dev/null || return 0
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "tilewild: installing $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 && apt-get install -y -qq --no-install-recommends $missing >&2 || {
      echo "tilewild: could not install: $missing" >&2
      exit 1
    }
  else
    echo "tilewild: missing packages: $missing (install them with apt-get as root)" >&2
    exit 1
  fi
}

build_game() {
  local type=${BUILD_TYPE:-RelWithDebInfo}
  BUILD_DIR=${BUILD_DIR:-$ROOT/build/$(echo "$type" | tr 'A-Z' 'a-z')}
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" >&2 || exit 1
  fi
  cmake --build "$BUILD_DIR" >&2 || exit 1
  ln -sf "$BUILD_DIR/compile_commands.json" "$ROOT/compile_commands.json" 2>/dev/null || true
}
