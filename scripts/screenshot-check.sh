#!/usr/bin/env bash
# Runs the game under a virtual X display for a few seconds of game time, writes the last
# frame as PNG and fails when the picture is blank (one flat colour or nearly so).
# Usage: scripts/screenshot-check.sh [qel binary] [png path] [seconds] [colours] [runner flags...]
# colours: one or more "R,G,B" or "R,G,B:T" separated by spaces; the frame must show every
# one of them somewhere, each channel within T (24 by default). CI passes the loading bar's
# orange to check that the loading window is up, and a battle's trench and personage
# colours. Further arguments go to the runner (a battle: --autoplay --level N); the game gets
# a fresh data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
QEL="${1:-build/release/qel}"
PNG="${2:-/tmp/x.png}"
SECONDS_TO_RUN="${3:-6}"
EXPECT_RGB="${4:-}"
shift $(( $# < 4 ? $# : 4 ))

if [ ! -x "$QEL" ]; then
  echo "screenshot-check: no runner at $QEL (build it first)" >&2
  exit 2
fi
rm -f "$PNG"
# The game itself runs on a data folder of its own, so no earlier save changes the picture.
DATA_FLAGS=()
if [ "$(basename "$QEL")" = qel ]; then
  DATA_DIR="$(mktemp -d)"
  trap 'rm -rf "$DATA_DIR"' EXIT
  DATA_FLAGS=(--data-dir "$DATA_DIR")
fi
xvfb-run -a -s "-screen 0 1280x960x24" "$QEL" "${DATA_FLAGS[@]}" --screenshot "$PNG" \
  --seconds "$SECONDS_TO_RUN" "$@"
if [ ! -s "$PNG" ]; then
  echo "screenshot-check: $PNG was not written" >&2
  exit 1
fi

python3 - "$PNG" "$EXPECT_RGB" <<'PY'
import struct, sys, zlib

path = sys.argv[1]
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("screenshot-check: not a PNG")
pos, idat, width = 8, b"", 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        if depth != 8 or colour not in (2, 6):
            sys.exit("screenshot-check: expected 8-bit RGB or RGBA")
        bpp = 3 if colour == 2 else 4
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * bpp
rows, prev, i = [], bytearray(stride), 0
for _ in range(height):
    f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
    i += 1 + stride
    for x in range(stride):
        a = line[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
# Luma over a grid of samples: a blank frame has (almost) no spread and few colours.
samples, colours = [], set()
for y in range(0, height, 4):
    row = rows[y]
    for x in range(0, width, 4):
        r, g, b = row[x * bpp:x * bpp + 3]
        samples.append(0.299 * r + 0.587 * g + 0.114 * b)
        colours.add((r >> 3, g >> 3, b >> 3))
mean = sum(samples) / len(samples)
var = sum((s - mean) ** 2 for s in samples) / len(samples)
print(f"screenshot-check: {width}x{height}, luma mean {mean:.1f}, variance {var:.1f}, colours {len(colours)}")
if var < 20 or len(colours) < 8:
    sys.exit("screenshot-check: the frame looks blank")
wanted = sys.argv[2].replace(";", " ").split() if len(sys.argv) > 2 else []
missing = []
for spec in wanted:
    rgb, _, tol = spec.partition(":")
    want = [int(v) for v in rgb.split(",")]
    tolerance = int(tol) if tol else 24
    hits = 0
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width, 2):
            px = row[x * bpp:x * bpp + 3]
            if all(abs(px[k] - want[k]) <= tolerance for k in range(3)):
                hits += 1
    print(f"screenshot-check: {hits} samples near {spec}")
    if hits < 20:
        missing.append(spec)
if missing:
    sys.exit("screenshot-check: not on screen: " + " ".join(missing))
PY
