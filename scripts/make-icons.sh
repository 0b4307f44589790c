#!/usr/bin/env bash
# Renders the bundle icons in icons/ from the logo web/public/favicon.svg. The output depends
# only on the logo and the tools (rsvg-convert from librsvg2-bin, png2icns from icnsutils,
# python3 for the .ico container), so running it again gives the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
logo=web/public/favicon.svg
out=icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {  # size file
    rsvg-convert --width "$1" --height "$1" --format png "$logo" --output "$2"
}

mkdir -p "$out"
for size in 16 24 32 48 64 128 256 512; do
    render "$size" "$work/$size.png"
done
cp "$work/32.png" "$out/32x32.png"
cp "$work/128.png" "$out/128x128.png"
cp "$work/256.png" "$out/128x128@2x.png"
cp "$work/512.png" "$out/icon.png"

# Windows icon group: six 32-bit PNG images, in this order.
python3 - "$out/icon.ico" "$work"/{32,16,24,48,64,256}.png <<'PY'
import struct, sys
out, pngs = sys.argv[1], [open(p, "rb").read() for p in sys.argv[2:]]
header = struct.pack("<HHH", 0, 1, len(pngs))
offset = 6 + 16 * len(pngs)
entries, data = b"", b""
for png in pngs:
    width, height = struct.unpack(">II", png[16:24])
    entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
    data += png
open(out, "wb").write(header + entries + data)
PY

# macOS icon: png2icns picks the icon types by the images' sizes.
png2icns "$out/icon.icns" "$work"/{16,32,48,128,256,512}.png >/dev/null
echo "icons written to $out/"
