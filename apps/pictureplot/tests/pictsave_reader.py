#!/usr/bin/python3
"""An independent reader of the Picture Plot document (item type 78) from its
hexadecimal bytes: the signature, the sheet object as opaque bytes, then the
tail (picture path, display setting, plotted rows, colour, times, reserved
word, view window, five formula records), all big-endian. The sheet's end is
the last split after which the tail reads to the item's end (up to three
zero bytes of padding).

  pictsave_reader.py HEX   prints one field a line."""
import decimal
import struct
import sys


def bcd_value(raw):
    """A 12-byte decimal as stored: ten bytes of digits after a leading zero
    digit (d.ddd...), then the exponent word in decimal digits, 1000 for
    10^0 and 5000 added for a negative number."""
    digits = raw[:10].hex()[1:]
    word = int(raw[10:12].hex())
    negative = word >= 5000
    exponent = (word - 5000 if negative else word) - 1000
    value = decimal.Decimal((1 if negative else 0, tuple(int(c) for c in digits), exponent - 18))
    return value


def bcd_text(raw):
    value = bcd_value(raw).normalize()
    return "0" if value == 0 else format(value, "f")


def read_tail(data, at):
    """The tail's fields from offset at, or None when they do not read to
    the end exactly."""
    try:
        n = data[at]
        at += 1
        path = data[at:at + n]
        if len(path) != n:
            return None
        at += n
        geometry, plotted, colour = struct.unpack_from(">BBH", data, at)
        at += 4
        start, step = data[at:at + 12], data[at + 12:at + 24]
        at += 24
        (reserved,) = struct.unpack_from(">I", data, at)
        at += 4
        if reserved != 0 or geometry > 4:
            return None
        view = [data[at + 12 * i:at + 12 * i + 12] for i in range(11)]
        at += 132
        formulas = []
        for _ in range(5):
            (length,) = struct.unpack_from(">I", data, at)
            at += 4
            if length == 0:
                formulas.append(None)
                continue
            if at + length + 8 > len(data):
                return None
            formulas.append((data[at:at + length], data[at + length:at + length + 8]))
            at += length + 8
        # Main memory pads an item to a multiple of 4 bytes.
        rest = data[at:]
        if len(rest) > 3 or any(rest):
            return None
        return dict(path=path, geometry=geometry, plotted=plotted, colour=colour, start=start, step=step,
                    view=view, formulas=formulas)
    except (IndexError, struct.error):
        return None


def read_document(data):
    first, second, va, vb = struct.unpack_from(">BBBB", data, 0)
    app = data[4:4 + first].rstrip(b"\0").decode("latin-1")
    doc = data[4 + first:4 + first + second].rstrip(b"\0").decode("latin-1")
    body = 4 + first + second
    splits = [at for at in range(body, len(data)) if read_tail(data, at) is not None]
    if not splits:
        raise ValueError("no tail reads to the end")
    tail = read_tail(data, splits[-1])
    tail.update(app=app, doc=doc, version=(va, vb), sheet=data[body:splits[-1]])
    return tail


def main():
    fields = read_document(bytes.fromhex(sys.argv[1]))
    print("signature %s %s" % (fields["app"], fields["doc"]))
    print("path %d %s" % (len(fields["path"]), fields["path"].decode("latin-1")))
    print("geometry %d plotted %d colour 0x%04X" % (fields["geometry"], fields["plotted"], fields["colour"]))
    print("time %s %s" % (bcd_text(fields["start"]), bcd_text(fields["step"])))
    print("view " + " ".join(bcd_text(v) for v in fields["view"]))
    print("formulas " + " ".join("0" if f is None else "%d:%s:%s" % (len(f[0]), f[0].decode("latin-1"), f[1].hex())
                                 for f in fields["formulas"]))


if __name__ == "__main__":
    main()
