// Makes the page's app icons from the converter's own Windows icon: the
// 32x32 image of ICO, enlarged pixel by pixel into PNG files of each SIZE.
//   node make_icons.mjs ICO OUT_FOLDER SIZE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [icoPath, outFolder, ...sizes] = process.argv.slice(2);

// The icon's first image as rows of RGBA, top row first. Only what the
// kit's icons hold is read: an uncompressed 32-bit BMP.
function readIcon(bytes) {
  const offset = bytes.readUInt32LE(6 + 12);
  const width = bytes.readInt32LE(offset + 4);
  const height = bytes.readInt32LE(offset + 8) / 2;  // the AND mask's half
  const bits = bytes.readUInt16LE(offset + 14);
  if (bits !== 32 || bytes.readUInt32LE(offset + 16) !== 0) throw new Error(`${icoPath}: not an uncompressed 32-bit icon`);
  const pixels = bytes.subarray(offset + bytes.readUInt32LE(offset));
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = ((height - 1 - y) * width + x) * 4;  // bottom row first, BGRA
      const to = (y * width + x) * 4;
      rgba.set([pixels[from + 2], pixels[from + 1], pixels[from], pixels[from + 3]], to);
    }
  }
  return {width, height, rgba};
}

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])));
  return Buffer.concat([head, data, crc]);
}

function png(icon, size) {
  const scale = size / icon.width;
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const from = (Math.floor(y / scale) * icon.width + Math.floor(x / scale)) * 4;
      icon.rgba.copy(raw, y * (size * 4 + 1) + 1 + x * 4, from, from + 4);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits a channel, RGBA
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

const icon = readIcon(fs.readFileSync(icoPath));
fs.mkdirSync(outFolder, {recursive: true});
for (const size of sizes) fs.writeFileSync(path.join(outFolder, `icon-${size}.png`), png(icon, Number(size)));
