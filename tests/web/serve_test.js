// The page's server and packer without a browser: what each kind of client is sent, and
// that every compressed body decodes to the file itself, byte for byte.
//   node --test tests/web/serve_test.js
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, describe, test } = require('node:test');
const { serve, accepted } = require('../../tools/web/serve');
const { precompress } = require('../../tools/web/precompress');
const { firstScreenPictures } = require('../../tools/web/pack-page');

const PACKER = path.join(__dirname, '../../tools/web/pack-page.js');
const SHELL = path.join(__dirname, '../../apps/web');

// A GET (or HEAD) with the given headers; the body as it came over the wire, not decoded.
function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    http.request(url, { method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

function decoded(response) {
  switch (response.headers['content-encoding']) {
    case undefined: return response.body;
    case 'br': return zlib.brotliDecompressSync(response.body);
    case 'gzip': return zlib.gunzipSync(response.body);
    default: throw new Error(`unexpected encoding ${response.headers['content-encoding']}`);
  }
}

// Text that compresses, and bytes that do not (random, as a PNG's deflated data is nearly).
const TEXT = Buffer.from('function step(frame) { return frame + 1; }\n'.repeat(400));
const NOISE = crypto.randomBytes(20000);

describe('the server', () => {
  let dir;
  let server;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bride-serve-'));
    const files = {
      'index.html': Buffer.concat([Buffer.from('<!doctype html>'), TEXT]),
      'bride.0123456789ab.js': TEXT,
      'bride.0123456789ab.wasm': Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), TEXT]),
      'bride.0123456789ab.data': Buffer.concat([NOISE, TEXT]),
      'noise.0123456789ab.data': NOISE,
      'favicon.0123456789ab.png': TEXT,  // a PNG is sent as it is, whatever its bytes
      'sw.js': TEXT,  // no compressed forms beside it: sent as it is
    };
    for (const [name, bytes] of Object.entries(files)) {
      fs.writeFileSync(path.join(dir, name), bytes);
      if (name !== 'sw.js') precompress(path.join(dir, name));
    }
    server = await serve(dir);
  });
  after(async () => {
    await server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  test('the compressed forms are written where they pay, and decode to the file', () => {
    const names = fs.readdirSync(dir).sort();
    for (const name of ['index.html', 'bride.0123456789ab.js', 'bride.0123456789ab.wasm', 'bride.0123456789ab.data']) {
      const plain = fs.readFileSync(path.join(dir, name));
      assert.deepEqual(zlib.brotliDecompressSync(fs.readFileSync(path.join(dir, name + '.br'))), plain, name);
      assert.deepEqual(zlib.gunzipSync(fs.readFileSync(path.join(dir, name + '.gz'))), plain, name);
    }
    for (const name of ['noise.0123456789ab.data', 'favicon.0123456789ab.png']) {
      assert.ok(!names.includes(name + '.br') && !names.includes(name + '.gz'), `${name} has a compressed form`);
    }
  });

  // What each client asks, and which form it must get for each file.
  const CASES = [
    { ask: 'gzip, deflate, br, zstd', want: 'br' },
    { ask: 'gzip, deflate', want: 'gzip' },
    { ask: 'br;q=0, gzip', want: 'gzip' },
    { ask: 'br;q=0.1', want: 'br' },
    { ask: '*', want: 'br' },
    { ask: '*;q=0', want: null },
    { ask: 'identity', want: null },
    { ask: 'deflate', want: null },
    { ask: undefined, want: null },
  ];
  for (const c of CASES) {
    test(`Accept-Encoding ${c.ask === undefined ? 'absent' : JSON.stringify(c.ask)}: ${c.want || 'the files as they are'}, each the same bytes`, async () => {
      const headers = c.ask === undefined ? {} : { 'Accept-Encoding': c.ask };
      for (const name of ['index.html', 'bride.0123456789ab.js', 'bride.0123456789ab.wasm', 'bride.0123456789ab.data']) {
        const r = await get(server.url + name, headers);
        assert.equal(r.status, 200);
        assert.equal(r.headers['content-encoding'], c.want || undefined, name);
        assert.equal(r.headers.vary, 'Accept-Encoding', name);
        assert.equal(Number(r.headers['content-length']), r.body.length, name);
        assert.deepEqual(decoded(r), fs.readFileSync(path.join(dir, name)), name);
        if (c.want) assert.ok(r.body.length < fs.statSync(path.join(dir, name)).size, `${name} is no smaller`);
      }
      // Where the build kept no compressed form, or never would, the file as it is.
      for (const name of ['noise.0123456789ab.data', 'favicon.0123456789ab.png', 'sw.js']) {
        const r = await get(server.url + name, headers);
        assert.equal(r.headers['content-encoding'], undefined, name);
        assert.deepEqual(r.body, fs.readFileSync(path.join(dir, name)), name);
      }
    });
  }

  test('the bytes counted are those sent, and each request says its encoding and the file\'s size', async () => {
    const before = server.bytesSent();
    const seen = server.requests().length;
    const r = await get(server.url + 'bride.0123456789ab.data', { 'Accept-Encoding': 'br' });
    assert.equal(server.bytesSent() - before, r.body.length);
    assert.deepEqual(server.requests().slice(seen), [{
      path: '/bride.0123456789ab.data', encoding: 'br', size: fs.statSync(path.join(dir, 'bride.0123456789ab.data')).size,
      status: 200, bytes: r.body.length,
    }]);
  });

  test('each encoding of the page has its own tag; a matching one gets 304, another one\'s the page', async () => {
    const plain = await get(server.url + 'index.html');
    const br = await get(server.url + 'index.html', { 'Accept-Encoding': 'br' });
    const gzip = await get(server.url + 'index.html', { 'Accept-Encoding': 'gzip' });
    const tags = [plain, br, gzip].map((r) => r.headers.etag);
    assert.equal(new Set(tags).size, 3, JSON.stringify(tags));
    assert.equal((await get(server.url + 'index.html', { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag })).status, 304);
    assert.equal((await get(server.url + 'index.html', { 'If-None-Match': `"x", W/${plain.headers.etag}` })).status, 304);
    const other = await get(server.url + 'index.html', { 'Accept-Encoding': 'br', 'If-None-Match': plain.headers.etag });
    assert.equal(other.status, 200);
    assert.deepEqual(decoded(other), fs.readFileSync(path.join(dir, 'index.html')));
    // A content-named file is cached for good and needs no tag.
    const js = await get(server.url + 'bride.0123456789ab.js', { 'Accept-Encoding': 'br' });
    assert.match(js.headers['cache-control'], /immutable/);
    assert.equal(js.headers.etag, undefined);
  });

  test('HEAD gives the length of the form it would send, and no body', async () => {
    const r = await get(server.url + 'bride.0123456789ab.wasm', { 'Accept-Encoding': 'gzip' }, 'HEAD');
    assert.equal(r.headers['content-encoding'], 'gzip');
    assert.equal(Number(r.headers['content-length']), fs.statSync(path.join(dir, 'bride.0123456789ab.wasm.gz')).size);
    assert.equal(r.body.length, 0);
  });

  test('Accept-Encoding read as a list with weights', () => {
    assert.deepEqual([...accepted('GZIP;q=0.5, br;q=0')], ['gzip']);
    assert.deepEqual([...accepted(' , ;q=1')], []);
  });
});

describe('the packer', () => {
  test('writes the compressed forms beside each file the page loads, and removes an earlier build\'s', () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bride-pack-'));
    try {
      const out = path.join(work, 'page');
      const build = (n) => {
        const built = path.join(work, `built-${n}`);
        fs.mkdirSync(built);
        const data = Buffer.concat([NOISE, TEXT, Buffer.from(String(n))]);
        const listing = { files: [{ filename: '/assets/a.png', start: 0, end: NOISE.length }], remote_package_size: data.length };
        fs.writeFileSync(path.join(built, 'bride.js'),
          Buffer.concat([TEXT, Buffer.from(`loadPackage(${JSON.stringify(listing)})\n// build ${n}\n`)]));
        fs.writeFileSync(path.join(built, 'bride.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), TEXT]));
        fs.writeFileSync(path.join(built, 'bride.data'), data);
        execFileSync(process.execPath, [PACKER, '--built', built, '--shell', SHELL,
          '--favicon', path.join(SHELL, 'icons', 'icon-192.png'), '--out', out]);
        return fs.readdirSync(out).sort();
      };
      const first = build(1);
      const second = build(2);
      for (const names of [first, second]) {
        const loaded = names.filter((n) => /^bride\..*\.(js|wasm|data)$/.test(n));
        assert.equal(loaded.length, 3, JSON.stringify(names));
        for (const name of [...loaded, 'index.html', 'sw.js']) {
          for (const [ext, decode] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]]) {
            assert.ok(names.includes(name + ext), `${name}${ext} is missing from ${JSON.stringify(names)}`);
          }
        }
        assert.ok(!names.some((n) => /\.png\.(br|gz)$/.test(n)), 'a PNG was compressed');
      }
      for (const name of second) {
        const m = /^(.*)\.(br|gz)$/.exec(name);
        if (!m) continue;
        const plain = fs.readFileSync(path.join(out, m[1]));
        const packed = fs.readFileSync(path.join(out, name));
        assert.deepEqual(m[2] === 'br' ? zlib.brotliDecompressSync(packed) : zlib.gunzipSync(packed), plain, name);
      }
      const gone = first.filter((n) => !second.includes(n));
      assert.ok(gone.some((n) => /^bride\..*\.js\.br$/.test(n)), `the first build's script forms stayed: ${JSON.stringify(second)}`);
      assert.ok(second.filter((n) => /^bride\..*\.js/.test(n)).length === 3, JSON.stringify(second));
    } finally {
      fs.rmSync(work, { recursive: true, force: true });
    }
  });
});

describe('the first screen\'s pictures the loader decodes', () => {
  // A data package as emscripten lists it: each file's place in the data.
  const packageOf = (files) => {
    let at = 0;
    const parts = [];
    const listed = files.map(([filename, bytes]) => {
      parts.push(Buffer.from(bytes));
      const entry = { filename, start: at, end: at + Buffer.byteLength(bytes) };
      at = entry.end;
      return entry;
    });
    return { script: `var x=1;loadPackage(${JSON.stringify({ files: listed, remote_package_size: at })})})();`, data: Buffer.concat(parts) };
  };
  const plist = (page) => `<plist><dict><key>metadata</key><dict><key>textureFileName</key>\n  <string>${page}</string></dict></dict></plist>`;

  test('every PNG but the pages of the atlases after the index\'s first group, where they lie', () => {
    const { script, data } = packageOf([
      ['/assets/title.png', 'T'.repeat(10)],
      ['/assets/atlases.txt', '# the index\ntitle.plist\n+ also.plist\n\nstudio.plist\n+ more.plist\n'],
      ['/assets/title.plist', plist('title.png')],
      ['/assets/also.plist', plist('also.png')],
      ['/assets/studio.plist', plist('studio.png')],
      ['/assets/more.plist', plist('more.png')],
      ['/assets/studio.png', 'S'],
      ['/assets/more.png', 'M'],
      ['/assets/also.png', 'A'],
      ['/assets/spark.PNG', 'P'],
      ['/assets/BG.mp3', 'x'],
    ]);
    const paths = firstScreenPictures(script, data).map((p) => p.path);
    assert.deepEqual(paths, ['/assets/title.png', '/assets/also.png', '/assets/spark.PNG']);
    const title = firstScreenPictures(script, data)[0];
    assert.deepEqual(data.subarray(title.start, title.end).toString(), 'T'.repeat(10));
  });

  test('without an index every PNG is the first screen\'s; a script with no package is an error', () => {
    const { script, data } = packageOf([['/assets/a.png', 'a'], ['/assets/b.plist', plist('a.png')]]);
    assert.deepEqual(firstScreenPictures(script, data).map((p) => p.path), ['/assets/a.png']);
    assert.throws(() => firstScreenPictures('var x = 1;', data), /lists no data package/);
  });
});
