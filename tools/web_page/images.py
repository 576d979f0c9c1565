"""The page's pictures as PNG files: the libjpeg decode of the problem picture, the glyphs and
the icon as tools/icon_converter writes them. Written here without colour chunks (gAMA, cHRM,
sRGB, iCCP), so that the browser shows every pixel as it is stored."""
import re
import struct
import zlib


def _chunk(kind, data):
    return (struct.pack('>I', len(data)) + kind + data +
            struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))


GRAY, RGB, RGBA = 0, 2, 6  # PNG colour types


def png(width, height, rows, colour_type):
    """rows: one bytes object per row, of the colour type's samples. No filtering: on the
    picture's white ground with its JPEG noise it compresses best."""
    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    raw = b''.join(b'\0' + row for row in rows)
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    data = packer.compress(raw) + packer.flush()
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', header) + _chunk(b'IDAT', data) +
            _chunk(b'IEND', b''))


def read_ppm(data):
    """A binary PPM (P6, maxval 255) as width, height and RGB rows."""
    m = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', data)
    if not m:
        raise ValueError('not a P6 PPM with maxval 255')
    width, height = int(m[1]), int(m[2])
    pixels = data[m.end():]
    stride = width * 3
    return width, height, [pixels[y * stride:(y + 1) * stride] for y in range(height)]


def split_gray(rows):
    """RGB rows as gray rows and a sparse RGBA overlay that holds the other pixels opaque and
    leaves the gray ones clear. Nearly all of the picture is gray, which a one-sample image
    stores in two thirds less; the overlay shown on top gives back every pixel exactly."""
    gray_rows, overlay_rows = [], []
    for row in rows:
        gray, overlay = bytearray(), bytearray()
        for x in range(0, len(row), 3):
            r, g, b = row[x:x + 3]
            gray.append(g)
            overlay += b'\0\0\0\0' if r == g == b else bytes((r, g, b, 255))
        gray_rows.append(bytes(gray))
        overlay_rows.append(bytes(overlay))
    return gray_rows, overlay_rows


def read_pam(data):
    """A PAM of RGB_ALPHA tuples, as the icon converter writes it, as width, height and RGBA
    rows."""
    m = re.match(rb'P7\nWIDTH (\d+)\nHEIGHT (\d+)\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\n'
                 rb'ENDHDR\n', data)
    if not m:
        raise ValueError('not a PAM of RGB_ALPHA tuples')
    width, height = int(m[1]), int(m[2])
    pixels = data[m.end():]
    stride = width * 4
    return width, height, [pixels[y * stride:(y + 1) * stride] for y in range(height)]
