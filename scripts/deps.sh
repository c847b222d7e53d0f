#!/bin/sh
# Installs the Debian packages the build and the tests need. Does nothing when all are present.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config ccache clang lld
juce-modules-source lv2-dev libasound2-dev libfreetype-dev libcurl4-gnutls-dev libgtk-3-dev
libwebkit2gtk-4.0-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
libxtst-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev libflac-dev libvorbis-dev libfftw3-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
xvfb x11-utils xauth locales jalv jackd2 openbox"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

# The fonts come from the npm registry; any working npm will do, Debian's only when none is there.
command -v npm >/dev/null 2>&1 || missing="$missing nodejs npm"

[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update
# sudo drops variables set in front of it, so env sets this one for apt-get itself.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
