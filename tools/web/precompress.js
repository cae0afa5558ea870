// The page's files compressed once, when the page is built, as a production server keeps
// them beside the originals (NAME.br and NAME.gz) and sends the one a browser takes, so no
// request costs a compression. Brotli at its best quality (the slowest, about 8 s for the
// data file, paid once a build that changes it) and gzip at 9 for browsers without brotli.
// A file is compressed only when that saves at least COMPRESS_MIN_SAVING of it: PNGs, say,
// are already deflated, and a body no smaller is not worth a browser's decoding.
//   const { precompress, ENCODINGS } = require('./precompress'); precompress('/page/bride.js');
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// What is worth compressing: text, the wasm and the data package (its plists and the
// emscripten loader's metadata compress; its PNGs and MP3s barely).
const COMPRESSIBLE = /\.(html|js|wasm|data|json|webmanifest)$/;
const COMPRESS_MIN_SAVING = 0.02;

// In the order a server prefers them; `ext` is the suffix of the file kept beside the original.
const ENCODINGS = [
  {
    name: 'br',
    ext: '.br',
    compress: (bytes) => zlib.brotliCompressSync(bytes, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  },
  { name: 'gzip', ext: '.gz', compress: (bytes) => zlib.gzipSync(bytes, { level: 9 }) },
];

const compressible = (file) => COMPRESSIBLE.test(path.basename(file));

function writeAtomically(file, bytes) {
  const tmp = `${file}.tmp-${process.pid}`;
  fs.writeFileSync(tmp, bytes);
  fs.renameSync(tmp, file);
}

// Writes FILE.br and FILE.gz beside `file` where they pay; removes a stale one that no
// longer does. `bytes` are the file's (read when not given). Returns the names written.
function precompress(file, bytes = fs.readFileSync(file)) {
  const written = [];
  for (const e of ENCODINGS) {
    const target = file + e.ext;
    const packed = compressible(file) ? e.compress(bytes) : null;
    if (packed && packed.length <= bytes.length * (1 - COMPRESS_MIN_SAVING)) {
      writeAtomically(target, packed);
      written.push(path.basename(target));
    } else {
      fs.rmSync(target, { force: true });
    }
  }
  return written;
}

module.exports = { precompress, compressible, ENCODINGS };
