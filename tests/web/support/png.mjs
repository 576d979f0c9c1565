// The PNG files that Chromium's screenshots are: 8-bit RGB or RGBA, not interlaced. Decoded
// here so that a screenshot's pixels can be compared with libjpeg's, byte for byte, and the
// site copy's icons with the XPM reader's.

import zlib from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// {width, height, Pixel(x, y) -> [r, g, b], Tuple(x, y) -> every channel, alpha too}
export function DecodePng(file) {
  if (!file.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG');
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = {2: 3, 6: 4}[colour];
      if (depth !== 8 || !channels || interlace) throw new Error('PNG not 8-bit RGB(A)');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const pixels = Unfilter(zlib.inflateSync(Buffer.concat(data)), width, height, channels);
  return {
    width,
    height,
    Pixel(x, y) {
      const at = (y * width + x) * channels;
      return [pixels[at], pixels[at + 1], pixels[at + 2]];
    },
    Tuple(x, y) {
      const at = (y * width + x) * channels;
      return [...pixels.subarray(at, at + channels)];
    },
  };
}

function Unfilter(raw, width, height, channels) {
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[y * stride + i - channels] : 0;
      const up = y ? out[(y - 1) * stride + i] : 0;
      const up_left = y && i >= channels ? out[(y - 1) * stride + i - channels] : 0;
      out[y * stride + i] = (line[i] + Predictor(filter, left, up, up_left)) & 0xff;
    }
  }
  return out;
}

function Predictor(filter, left, up, up_left) {
  switch (filter) {
    case 0:
      return 0;
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return (left + up) >> 1;
    case 4: {
      const p = left + up - up_left;
      const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - up_left)];
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left;
    }
    default:
      throw new Error(`PNG filter ${filter}`);
  }
}
