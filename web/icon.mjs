// The game's icon, drawn at any size as a PNG: a puck on a face-off spot of
// the ice, on the page's dark blue. A maskable icon keeps the drawing inside
// the middle 80 % that every launcher's mask leaves visible.
import { deflateSync } from "node:zlib";

const navy = [13, 27, 42];
const ice = [232, 244, 255];
const line = [206, 40, 52];
const ring = [40, 96, 200];
const puck = [40, 43, 50];
const shine = [96, 102, 114];
const side = [12, 13, 16];

// The colour at a point of the unit square (0..1, y down); null outside the rounded tile.
function paint(x, y, maskable) {
  const inset = maskable ? 0 : 0.04, corner = maskable ? 0 : 0.2;
  const qx = Math.max(Math.abs(x - 0.5) - (0.5 - inset - corner), 0);
  const qy = Math.max(Math.abs(y - 0.5) - (0.5 - inset - corner), 0);
  if (Math.hypot(qx, qy) > corner + 1e-9 && !maskable)
    return null;
  const scale = maskable ? 0.8 : 1; // the drawing's share of the tile
  const u = (x - 0.5) / scale, v = (y - 0.5) / scale;
  const r = Math.hypot(u, v);
  if (r > 0.4)
    return navy;
  // The puck, a short cylinder seen from above the boards: its top face and its side.
  const top = Math.hypot(u / 0.2, (v - 0.01) / 0.09);
  if (top < 1)
    return top > 0.86 ? shine : puck;
  if (Math.hypot(u / 0.2, (v - 0.07) / 0.09) < 1 || (Math.abs(u) < 0.2 && v > 0.01 && v < 0.07))
    return side;
  if (Math.abs(r - 0.3) < 0.022)
    return ring;
  if (Math.abs(v - 0.04) < 0.025)
    return line;
  return ice;
}

// Four by four samples a pixel, so that the edges are smooth.
function pixels(size, maskable) {
  const out = Buffer.alloc(size * (size * 4 + 1));
  const n = 4;
  for (let py = 0; py < size; ++py) {
    const row = py * (size * 4 + 1);
    out[row] = 0; // no filter
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < n; ++sy)
        for (let sx = 0; sx < n; ++sx) {
          const c = paint((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, maskable);
          if (!c)
            continue;
          for (let k = 0; k < 3; ++k)
            sum[k] += c[k];
          sum[3] += 1;
        }
      const at = row + 1 + px * 4;
      for (let k = 0; k < 3; ++k)
        out[at + k] = sum[3] ? Math.round(sum[k] / sum[3]) : 0;
      out[at + 3] = Math.round((255 * sum[3]) / (n * n));
    }
  }
  return out;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k)
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes)
    c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "ascii");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

export function iconPng(size, { maskable = false } = {}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 6; // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(pixels(size, maskable), { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
