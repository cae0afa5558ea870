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
const { packData, pngSize } = require('../../tools/web/pack-data');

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
        const assets = path.join(work, `assets-${n}`);
        fs.mkdirSync(assets);
        fs.writeFileSync(path.join(assets, 'a.png'), NOISE);
        fs.writeFileSync(path.join(assets, 'a.plist'), Buffer.concat([TEXT, Buffer.from(String(n))]));
        fs.writeFileSync(path.join(built, 'bride.js'), Buffer.concat([TEXT, Buffer.from(`\n// build ${n}\n`)]));
        fs.writeFileSync(path.join(built, 'bride.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), TEXT]));
        execFileSync(process.execPath, [PACKER, '--built', built, '--assets', assets, '--shell', SHELL,
          '--favicon', path.join(SHELL, 'icons', 'icon-192.png'), '--out', out]);
        return fs.readdirSync(out).sort();
      };
      const first = build(1);
      const second = build(2);
      for (const names of [first, second]) {
        // With no class table, one class: its title package (the text compresses) and its
        // rest (empty, which is not worth compressing).
        const loaded = names.filter((n) => /^bride(-title)?\.[0-9a-f]+\.(js|wasm|data)$/.test(n));
        assert.equal(loaded.length, 3, JSON.stringify(names));
        assert.equal(names.filter((n) => /^bride-rest\.[0-9a-f]+\.data$/.test(n)).length, 1, JSON.stringify(names));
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

describe('the data packages: two for each screen class', () => {
  const plist = (page) => `<plist><dict><key>metadata</key><dict><key>textureFileName</key>\n  <string>${page}</string></dict></dict></plist>`;
  // A PNG's signature and header, width x height, and a byte of body.
  const png = (w, h) => {
    const head = Buffer.alloc(25);
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]).copy(head);
    head.write('IHDR', 12, 'latin1');
    head.writeUInt32BE(w, 16);
    head.writeUInt32BE(h, 20);
    return head;
  };
  // An asset folder of `files` (relative name -> bytes); unpacked as { key: { name: bytes } }.
  const packed = (files) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bride-data-'));
    try {
      for (const [name, bytes] of Object.entries(files)) {
        fs.mkdirSync(path.dirname(path.join(dir, name)), { recursive: true });
        fs.writeFileSync(path.join(dir, name), bytes);
      }
      const { classes, packages } = packData(dir);
      const contents = {};
      for (const [key, p] of Object.entries(packages)) {
        contents[key] = Object.fromEntries(p.files.map(([n, start, end]) => [n, p.bytes.subarray(start, end).toString('latin1')]));
      }
      return { classes, packages, contents };
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  };
  const GAME = {
    'atlases.txt': '# the index\ntitle.plist\n+ also.plist\n\nstudio.plist\n+ more.plist\n',
    'title.plist': plist('title.png'), 'also.plist': plist('also.png'),
    'studio.plist': plist('studio.png'), 'more.plist': plist('more.png'),
    'title.png': png(4, 2), 'also.png': png(1, 1), 'studio.png': png(8, 8), 'more.png': png(2, 3), 'spark.PNG': 'P',
    'BG.mp3': 'music', 'Button.mp3': 'b', 'Velly_Sound.mp3': 'v',
  };

  test('the title\'s package: its atlas group\'s pages, the pictures on no page, the text and its buttons\' sounds; the rest the others', () => {
    const { contents } = packed(GAME);
    const names = (key) => Object.keys(contents[key]).map((n) => n.replace('/assets/', '')).sort();
    assert.deepEqual(names('base.title'), ['Button.mp3', 'also.plist', 'also.png', 'atlases.txt', 'more.plist', 'spark.PNG',
      'studio.plist', 'title.plist', 'title.png']);
    assert.deepEqual(names('base.rest'), ['BG.mp3', 'Velly_Sound.mp3', 'more.png', 'studio.png']);
    assert.equal(contents['base.title']['/assets/title.plist'], plist('title.png'));
  });

  test('pictures first, each with its size from the header; a file that only looks like a PNG has none', () => {
    const { packages } = packed(GAME);
    const files = packages['base.title'].files;
    const firstOther = files.findIndex((f) => !/\.png$/i.test(f[0]));
    assert.ok(files.slice(firstOther).every((f) => !/\.png$/i.test(f[0])), 'a picture comes after the other files');
    assert.deepEqual(files.find((f) => f[0] === '/assets/title.png').slice(3), [4, 2]);
    assert.deepEqual(files.find((f) => f[0] === '/assets/spark.PNG').slice(3), []);
    assert.deepEqual(packages['base.rest'].files.find((f) => f[0] === '/assets/studio.png').slice(3), [8, 8]);
    assert.equal(pngSize(Buffer.from('not a picture at all, long enough')), null);
  });

  test('each class: its own folder\'s files, under that folder, the base\'s it has none of, and no other class\'s', () => {
    const table = '# name folder from to drawn_for\ntall screen-tall - 0.69 0.62\nphone screen-phone 0.69 0.90 0.795\ntablet . 0.90 - 1.0\n';
    const { classes, contents } = packed({
      ...GAME, 'screen-classes.txt': table,
      'screen-tall/title.png': png(3, 2), 'screen-tall/studio.png': png(6, 8), 'screen-phone/title.png': png(5, 2),
    });
    assert.deepEqual(classes.map((c) => [c.name, c.folder, c.from, c.to, c.title, c.rest]), [
      ['tall', 'screen-tall', null, 0.69, 'tall.title', 'tall.rest'],
      ['phone', 'screen-phone', 0.69, 0.9, 'phone.title', 'phone.rest'],
      ['tablet', '.', 0.9, null, 'tablet.title', 'tablet.rest'],
    ]);
    const own = (key) => Object.keys(contents[key]).filter((n) => /\/screen-(tall|phone)\//.test(n)).sort();
    assert.deepEqual(own('tall.title'), ['/assets/screen-tall/title.png']);
    assert.deepEqual(own('tall.rest'), ['/assets/screen-tall/studio.png']);
    assert.deepEqual(own('phone.title'), ['/assets/screen-phone/title.png']);
    assert.deepEqual(own('phone.rest'), []);
    assert.deepEqual(own('tablet.title'), []);
    assert.ok(contents['tablet.title']['/assets/title.png'] && contents['phone.rest']['/assets/studio.png'], 'a class lacks the base');
    // A base file that the class's folder has its own of is never read on that class's screens.
    assert.equal(contents['tall.title']['/assets/title.png'], undefined, 'the tall class carries the base title it covers');
    assert.equal(contents['tall.rest']['/assets/studio.png'], undefined, 'the tall class carries the base studio it covers');
  });

  test('a class table that cannot be read is an error naming the line', () => {
    const CASES = [
      { table: 'tall screen-tall - x 0.6\n', says: /no number/ },
      { table: 'tall screen-tall -\n', says: /is not "name folder from to drawn_for"/ },
      { table: 'tall ../elsewhere - 0.69 0.6\n', says: /not inside the asset folder/ },
      { table: '# only a comment\n', says: /names no class/ },
    ];
    for (const c of CASES) assert.throws(() => packed({ ...GAME, 'screen-classes.txt': c.table }), c.says, c.table);
  });
});
