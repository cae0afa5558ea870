// A static file server for the built page on 127.0.0.1, as a production server would serve
// it: the types a browser needs (application/wasm lets the wasm compile while it downloads,
// the manifest's own type), files named by their content cached for a year and never asked
// again, and the page, its worker and anything else revalidated on every visit (ETag, 304),
// so a new build shows on the next visit. Text, wasm and data go compressed to a browser that
// takes it (Accept-Encoding: br, else gzip), from the forms the build keeps beside each file
// (NAME.br, NAME.gz: precompress.js), so no request costs a compression; a client that does
// not ask gets the file as it is. It serves only files inside its folder, counts the bytes
// it sends (so "everything the page downloads" is measured where it leaves the server,
// compressed as it leaves), and can be pointed at another folder (a second build) while it runs.
//   const server = await serve('/path/to/page'); ... server.url, server.bytesSent(), await server.close()
//   node tools/web/serve.js PAGE_DIR [--port N]     (./play --web)
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { compressible, ENCODINGS } = require('./precompress');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
// bride.3f9a1c0b2d4e.js: tools/web/pack-page.js names these by their content.
const CONTENT_NAMED = /\.[0-9a-f]{12}\.[a-z]+$/;

function headersFor(file, body) {
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'X-Content-Type-Options': 'nosniff',
  };
  if (CONTENT_NAMED.test(path.basename(file))) {
    headers['Cache-Control'] = 'public, max-age=31536000, immutable';
  } else {
    headers['Cache-Control'] = 'no-cache';
    headers.ETag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
  }
  // A cache keeps one copy for each encoding it asked for.
  if (compressible(file)) headers.Vary = 'Accept-Encoding';
  return headers;
}

// The encodings a request's Accept-Encoding takes (a q of 0 refuses one; "*" takes any
// not named), e.g. 'gzip, deflate, br' -> Set { 'gzip', 'deflate', 'br' }.
function accepted(header) {
  const named = new Map();
  for (const part of String(header || '').split(',')) {
    const [coding, ...params] = part.trim().toLowerCase().split(';').map((x) => x.trim());
    if (!coding) continue;
    const q = params.find((p) => p.startsWith('q='));
    named.set(coding, q === undefined || !(Number(q.slice(2)) <= 0));
  }
  const takes = new Set([...named].filter(([, yes]) => yes).map(([coding]) => coding));
  if (takes.has('*')) for (const e of ENCODINGS) if (!named.has(e.name)) takes.add(e.name);
  return takes;
}

// The form of `file` to send: the first of the build's compressed forms the client takes,
// else the file itself. Calls back with (err, { body, encoding, plainSize }).
function pick(file, acceptEncoding, done) {
  fs.readFile(file, (err, plain) => {
    if (err) return done(err);
    const takes = compressible(file) ? accepted(acceptEncoding) : new Set();
    const forms = ENCODINGS.filter((e) => takes.has(e.name));
    const next = (i) => {
      if (i === forms.length) return done(null, { plain, body: plain, encoding: null });
      fs.readFile(file + forms[i].ext, (missing, body) => {
        if (missing) return next(i + 1);
        done(null, { plain, body, encoding: forms[i].name });
      });
    };
    next(0);
  });
}

function serve(root, { port = 0 } = {}) {
  root = path.resolve(root);
  let sent = 0;
  const requests = [];
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    // Nothing outside the page's folder, whatever the path says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    pick(file, req.headers['accept-encoding'], (err, form) => {
      if (err) {
        requests.push({ path: name, status: 404, bytes: 0 });
        res.writeHead(404, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-cache' }).end('not found');
        return;
      }
      const headers = headersFor(file, form.plain);
      if (form.encoding) {
        headers['Content-Encoding'] = form.encoding;
        // Each encoding is another representation, with a tag of its own.
        if (headers.ETag) headers.ETag = headers.ETag.replace(/"$/, `-${form.encoding}"`);
      }
      const record = { path: name, encoding: form.encoding, size: form.plain.length };
      if (headers.ETag && matches(req.headers['if-none-match'], headers.ETag)) {
        requests.push({ ...record, status: 304, bytes: 0 });
        res.writeHead(304, headers).end();
        return;
      }
      const bytes = req.method === 'HEAD' ? 0 : form.body.length;
      requests.push({ ...record, status: 200, bytes });
      sent += bytes;
      res.writeHead(200, { ...headers, 'Content-Length': form.body.length });
      res.end(req.method === 'HEAD' ? undefined : form.body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      resolve({
        url: `http://127.0.0.1:${address.port}/`,
        bytesSent: () => sent,
        // Each request: { path, status, bytes sent, encoding (null: as it is), size unencoded }.
        requests: () => requests.slice(),
        // Serves another folder from now on (a new build deployed).
        setRoot: (dir) => { root = path.resolve(dir); },
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
      });
    });
  });
}

// If-None-Match holds `etag` (a list of tags, or "*"; a weak tag matches its strong twin).
function matches(header, etag) {
  if (!header) return false;
  return header.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === '*' || t === etag);
}

async function main(argv) {
  let dir = null;
  let port = 8080;
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--port') port = Number(argv[++i]);
    else if (!dir) dir = argv[i];
    else throw new Error(`serve.js: unknown argument ${argv[i]}`);
  }
  if (!dir || !Number.isInteger(port) || port < 1 || port > 65535) {
    throw new Error('usage: serve.js PAGE_DIR [--port N] (N from 1 to 65535)');
  }
  if (!fs.existsSync(path.join(dir, 'index.html'))) throw new Error(`serve.js: no page in ${dir}`);
  const server = await serve(dir, { port });
  console.log(`The game is at ${server.url} (served from ${path.resolve(dir)} on this machine only; Ctrl-C stops).`);
}

if (require.main === module) {
  main(process.argv.slice(2)).catch((e) => {
    console.error(e.message);
    process.exit(2);
  });
}

module.exports = { serve, accepted };
