#!/bin/sh
# Fetches the four embedded fonts (SIL Open Font License 1.1) from their npm packages at pinned
# versions, checks every package against its pinned SHA-256, and puts the TrueType files and
# the licence text into kit/fonts/. Does nothing when the files there are present and intact.
set -eu
cd "$(dirname "$0")/.."

FONT_DIR=kit/fonts
LICENCE=OFL.txt

# package@version  tarball SHA-256
PACKAGES="
@expo-google-fonts/space-mono@0.4.2 70a908cc27d0194daaa70643238dc717b57eb670c6dc156185b0b818930fe2b2
@expo-google-fonts/anton@0.4.2 ea9320152f74c151575a49d8712011ec49681e5008db71df5a8cad94ae88133b
@expo-google-fonts/barlow-condensed@0.4.1 8236de8212099408d4780e5af6aec8dc1c9cb0a78ff376cf76edd8c979c874d3
"

# package  file in the package  file in kit/fonts  its SHA-256
FONTS="
@expo-google-fonts/space-mono 400Regular/SpaceMono_400Regular.ttf SpaceMono-Regular.ttf 508a2a382b46a55be24d9edb70ce7d59be695cd5808e641fda24c40864b0d5d2
@expo-google-fonts/space-mono 700Bold/SpaceMono_700Bold.ttf SpaceMono-Bold.ttf 35da133403a96d2972f91744f4e8dd3f3d0155e6b9aedbaf14266efa58c12d2d
@expo-google-fonts/anton 400Regular/Anton_400Regular.ttf Anton-Regular.ttf 97aae409210d255fb3b92f18c8af2ed14941e10a1ee134a35bb91f52086de1d0
@expo-google-fonts/barlow-condensed 400Regular_Italic/BarlowCondensed_400Regular_Italic.ttf BarlowCondensed-Italic.ttf bfc0121f9e960bc378c703bd551f31ace062f08608035776533fdb9892af0d41
"

# The three font families' licence notices, in this order, make up kit/fonts/OFL.txt.
LICENCE_SHA256=efa955ce0ecc3ad8a4f10b8d368490471f447e9e3f46fe4293dd3f9ced45e87c

sha256_of() { sha256sum "$1" | cut -d ' ' -f 1; }

is_intact() # file expected-sha256
{
    [ -f "$1" ] && [ "$(sha256_of "$1")" = "$2" ]
}

all_present()
{
    echo "$FONTS" | while read -r _pkg _member name sum; do
        [ -n "$name" ] || continue
        is_intact "$FONT_DIR/$name" "$sum" || exit 1
    done || return 1
    is_intact "$FONT_DIR/$LICENCE" "$LICENCE_SHA256"
}

all_present && exit 0

command -v npm >/dev/null || { echo "fetch-fonts: npm is missing (scripts/deps.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Unpacks each package into $work/<package name without scope>/ after checking its tarball.
echo "$PACKAGES" | while read -r pinned sum; do
    [ -n "$pinned" ] || continue
    tarball=$(cd "$work" && npm pack --silent "$pinned" | tail -n 1)
    actual=$(sha256_of "$work/$tarball")
    if [ "$actual" != "$sum" ]; then
        echo "fetch-fonts: $pinned has SHA-256 $actual, expected $sum" >&2
        exit 1
    fi
    pkg=${pinned%@*}
    mkdir -p "$work/${pkg##*/}"
    tar -xzf "$work/$tarball" -C "$work/${pkg##*/}"
done

staged="$work/staged"
mkdir -p "$staged"

echo "$FONTS" | while read -r pkg member name sum; do
    [ -n "$name" ] || continue
    cp "$work/${pkg##*/}/package/$member" "$staged/$name"
    if ! is_intact "$staged/$name" "$sum"; then
        echo "fetch-fonts: $name from $pkg does not match its pinned SHA-256" >&2
        exit 1
    fi
done

for family in space-mono anton barlow-condensed; do
    cat "$work/$family/package/LICENSE_FONT"
    echo
done >"$staged/$LICENCE"

if ! is_intact "$staged/$LICENCE" "$LICENCE_SHA256"; then
    echo "fetch-fonts: the licence text does not match its pinned SHA-256" >&2
    exit 1
fi

mkdir -p "$FONT_DIR"
for f in "$staged"/*; do
    mv -f "$f" "$FONT_DIR/"
done
echo "fetch-fonts: fonts and licence are in $FONT_DIR"
