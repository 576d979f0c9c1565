"""The page's pictures as PNG files: the libjpeg decode of the problem picture, the glyphs and
the icon as tools/icon_converter writes them. Written here without colour chunks (gAMA, cHRM,
sRGB, iCCP), so that the browser shows every pixel as it is stored."""
import math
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


def maskable(width, height, rows, size, background):
    """The icon as a maskable icon of size x size pixels: opaque, on `background` (r, g, b), the
    picture at the largest whole scale whose opaque pixels all lie in the safe zone, the circle
    of 40 % of the size around the centre that every mask leaves whole, centred. rows: RGBA
    rows as read_pam gives them; returns RGB rows."""
    opaque = [(x, y) for y, row in enumerate(rows) for x in range(width) if row[4 * x + 3]]
    # A pixel's farthest corner from the picture's centre, in the picture's pixels.
    reach = max(math.hypot(max(abs(x - width / 2), abs(x + 1 - width / 2)),
                           max(abs(y - height / 2), abs(y + 1 - height / 2)))
                for x, y in opaque)
    scale = math.floor(0.4 * size / reach)
    if scale < 1:
        raise ValueError(f'a {width} x {height} icon does not fit the safe zone of {size} pixels')
    left = (size - width * scale) // 2
    top = (size - height * scale) // 2
    out = []
    for y in range(size):
        row = bytearray(bytes(background) * size)
        source = (y - top) // scale
        if 0 <= source < height:
            for x in range(width):
                r, g, b, a = rows[source][4 * x:4 * x + 4]
                pixel = bytes(round((c * a + bg * (255 - a)) / 255)
                              for c, bg in zip((r, g, b), background))
                start = 3 * (left + x * scale)
                row[start:start + 3 * scale] = pixel * scale
        out.append(bytes(row))
    return out
