#!/usr/bin/env bash
# Renders the artwork kept in resources/src into the files the program ships:
#
#   src/pictures/NN-name.svg  ->  pictures/N.jpg   baseline JPEG on white
#   src/glyphs/name.svg       ->  glyphs/name.png and name@2x.png  PNG with transparency,
#                                 as drawn and at twice the size for scaled screens
#   src/desktop/formular.svg  ->  desktop/formular.svg and formular-{16..256}.png
#   desktop/formular-*.png    ->  windows/formular.ico, the icon of formular.exe
#   glyphs/*.png, formular-48.png  ->  the same as .xpm, compiled into the program
#
# The outputs are committed, so a build of the program needs none of the tools
# used here. Run this after editing a drawing; it can be started from any
# directory and gives the same files every time. The Debian packages it needs
# are listed in render-packages.txt.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
src="$here/src"
quality=88

for tool in rsvg-convert pngtopnm pnmfile cjpeg python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "render.sh: $tool not found; install the packages listed in render-packages.txt" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$here/pictures" "$here/glyphs" "$here/desktop"

# prints "WIDTH HEIGHT" of a netpbm file
size() {
    pnmfile "$1" | sed -E 's/.*[^0-9]([0-9]+) by ([0-9]+).*/\1 \2/'
}

# Pictures of the catalogue. Item pictures are shown centred in a 210 x 160
# panel and must not exceed 200 x 152; 34 and 35 are the block diagrams.
declare -A seen=()
for svg in "$src"/pictures/[0-9][0-9]-*.svg; do
    name="$(basename "$svg")"
    num=$((10#${name%%-*}))
    if [[ -n "${seen[$num]:-}" ]]; then
        echo "render.sh: picture $num drawn twice: ${seen[$num]} and $name" >&2
        exit 1
    fi
    seen[$num]="$name"

    rsvg-convert --background-color=white "$svg" -o "$work/$num.png"
    pngtopnm -mix -background white "$work/$num.png" > "$work/$num.ppm"
    read -r w h < <(size "$work/$num.ppm")
    case "$num" in
        34|35) max_w=525; max_h=700; exact=1 ;;
        *)     max_w=200; max_h=152; exact=0 ;;
    esac
    if (( w > max_w || h > max_h )) || { (( exact )) && (( w != max_w || h != max_h )); }; then
        echo "render.sh: $name is ${w}x${h}, expected at most ${max_w}x${max_h}" >&2
        exit 1
    fi
    # Baseline (sequential) JPEG; colour kept at full resolution so that thin
    # coloured lines and small lettering stay sharp.
    cjpeg -quality "$quality" -baseline -optimize -sample 1x1 \
          -outfile "$here/pictures/$num.jpg" "$work/$num.ppm"
done
for num in $(seq 1 37); do
    if [[ -z "${seen[$num]:-}" ]]; then
        echo "render.sh: no drawing for picture $num" >&2
        exit 1
    fi
done

# Small glyphs, the language flags and the vendor logo keep their transparency.
glyphs=0
for svg in "$src"/glyphs/*.svg; do
    rsvg-convert "$svg" -o "$here/glyphs/$(basename "$svg" .svg).png"
    rsvg-convert --zoom 2 "$svg" -o "$here/glyphs/$(basename "$svg" .svg)@2x.png"
    glyphs=$((glyphs + 1))
done

# Application icon: the scalable one is installed as it is, plus raster sizes.
cp "$src/desktop/formular.svg" "$here/desktop/formular.svg"
for px in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$px" -h "$px" "$src/desktop/formular.svg" -o "$here/desktop/formular-$px.png"
done

# The window compiles its glyphs in as XPM data (see src/app/Glyphs.cpp), so
# that opening it on an unscaled screen decodes no image file; the @2x ones
# and the window icon's sizes are embedded PNG files, read only where needed.
for name in flags eraser document help logo; do
    python3 "$here/../tools/png2xpm.py" "$here/glyphs/$name.png" "$here/glyphs/$name.xpm" "${name}_xpm"
done
python3 "$here/../tools/png2xpm.py" "$here/desktop/formular-48.png" "$here/desktop/formular-48.xpm" formular_48_xpm
mkdir -p "$here/windows"
python3 "$here/../tools/png2ico.py" "$here/windows/formular.ico" "$here"/desktop/formular-{16,24,32,48,256}.png

echo "render.sh: ${#seen[@]} pictures, $glyphs glyphs and the application icon rendered"
