#!/bin/sh
# Installs every Debian package the build, the tests, the fuzzers and the benchmarks need.
# Idempotent: when everything is already there it prints nothing and exits at once.
set -e

PACKAGES="
cmake ninja-build g++ clang lld libclang-rt-14-dev pkg-config
libgtest-dev libgmock-dev libbenchmark-dev strace
libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev
libogg-dev libvorbis-dev libtheora-dev libtinyxml-dev
fonts-dejavu-core
xvfb xfonts-base xdotool libx11-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
