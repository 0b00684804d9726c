#!/bin/sh
# A desktop picture this program refuses (cut short, 100,000 x 100,000
# pixels declared, no width, data going on past its rows) pastes nothing
# and says why, "Invalid Data Type": in Main's entry line, which keeps its
# text, and in the bitmap editor, where nothing floats; a whole picture
# offered to Main's entry line (no formula or text) says the same.
set -e
Q="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
def png(width, height, rows=None, tail=b''):
    if rows is None:
        rows = b''.join(b'\0' + b'\xff' * ((width + 7) // 8) for _ in range(height))
    head = struct.pack('>IIBBBBB', width, height, 1, 0, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) + chunk(b'IDAT', zlib.compress(rows + tail)) +
            chunk(b'IEND', b''))
whole = png(16, 4)
open('whole.png', 'wb').write(whole)
open('cut.png', 'wb').write(whole[:40])
open('huge.png', 'wb').write(png(100000, 100000, rows=b'\0' * 64))
open('nowidth.png', 'wb').write(png(0, 4, rows=b'\0' * 4))
open('tail.png', 'wb').write(png(16, 4, tail=bytes(64 << 20)))
PY
check() {
  if [ "$2" != "$3" ]; then
    printf '%s\nexpected:\n%s\ngot:\n%s\n' "$1" "$3" "$2"
    exit 1
  fi
}
for picture in whole cut huge nowidth tail; do
  got=$(printf 'launch MAIN\ntype 7y\nsetclipboardpng %s.png\nsignal 1028\ndump\nkey 13\ndump\n' $picture |
    "$Q" screen - | grep '^box\|^E ')
  check "Main, $picture" "$got" 'box ERROR!: Invalid Data Type
E 0 7y'
  [ $picture = whole ] && continue
  # The editor's own dump hides the box: its window is listed with the
  # controls, and Enter closes it.
  got=$(printf 'launch MAIN\nsignal 2301 232\nsetclipboardpng %s.png\nsignal 1028\ndump controls\nkey 13\ndump controls\ndump\n' \
    $picture | "$Q" screen - | grep '^window box\|^selection')
  check "bitmap editor, $picture" "$got" 'window box 3 150 316 280 modal '
done
