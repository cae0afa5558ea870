// Makes the web page's folder from what emscripten linked and the page's own files, the way
// a server can cache it forever and a service worker can keep it offline:
//   - every file but the page and the worker is named by its content (bride.3f9a1c0b2d4e.js),
//     so a name always means the same bytes and two builds never share a name for others;
//   - the build's version is a hash over all of them; the page and the worker carry it, the
//     worker's cache is named by it, and the page says it (meta bride-version, the console);
//   - index.html, sw.js and manifest.webmanifest are filled in from their templates in the
//     shell folder ({{VERSION}}, {{FILES}}, {{PRECACHE}}, {{MANIFEST}}, {{FAVICON}}, {{ICON_*}});
//   - each text, wasm and data file gets its compressed forms beside it (NAME.br, NAME.gz:
//     precompress.js), which a server sends to a browser that takes them (serve.js does).
// Files of earlier builds are removed once the new page is in place (the page last, so a
// server never hands out a page whose files are not there yet).
//   node tools/web/pack-page.js --built DIR --shell DIR --favicon PNG --out DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { precompress, compressible, ENCODINGS } = require('./precompress');

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!['built', 'shell', 'favicon', 'out'].includes(key) || argv[i + 1] === undefined) {
      throw new Error('usage: pack-page.js --built DIR --shell DIR --favicon PNG --out DIR');
    }
    args[key] = argv[i + 1];
  }
  for (const key of ['built', 'shell', 'favicon', 'out']) if (!args[key]) throw new Error(`pack-page.js: --${key} is missing`);
  return args;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
// 12 hex digits: 48 bits, far from any chance meeting between two builds of one game.
const HASH_DIGITS = 12;

// 'bride.js' with bytes -> 'bride.<hash>.js'
function contentName(name, bytes) {
  const ext = path.extname(name);
  return `${name.slice(0, name.length - ext.length)}.${sha256(bytes).slice(0, HASH_DIGITS)}${ext}`;
}

function fill(template, values, what) {
  const out = template.replace(/\{\{([A-Z_0-9]+)\}\}/g, (m, key) => {
    if (!(key in values)) throw new Error(`pack-page.js: ${what} asks for {{${key}}}, which the packer does not fill`);
    return values[key];
  });
  return out;
}

// The pictures of the first screen in the data package, where they lie in it, so that the
// page's loader can start the browser's decodes as soon as their bytes are in, before the
// game's code runs: every PNG but the pages of the atlases that atlases.txt lists after its
// first group (the host decodes those once the first screen's are in; WebPictures.cpp reads
// the index the same way, and the page test checks that both agree).
//   firstScreenPictures(bride.js text, bride.data bytes) -> [{ path, start, end }] in data order
function firstScreenPictures(script, data) {
  const listing = /loadPackage\((\{"files":\[.*?\][^()]*\})\)/s.exec(script);
  if (!listing) throw new Error('pack-page.js: bride.js lists no data package (emscripten\'s loadPackage)');
  const files = JSON.parse(listing[1]).files;
  const text = (name) => {
    const f = files.find((x) => x.filename === name);
    return f ? data.subarray(f.start, f.end).toString('utf8') : null;
  };
  const ASSETS = '/assets/';
  const later = new Set();
  const index = text(ASSETS + 'atlases.txt') || '';
  let inFirstGroup = true;
  index.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#')).forEach((line, i) => {
    const joins = line.startsWith('+');
    inFirstGroup = inFirstGroup && (i === 0 || joins);
    if (inFirstGroup) return;
    const plist = line.replace(/^\+\s*/, '');
    const m = /<key>textureFileName<\/key>\s*<string>([^<>&]+)<\/string>/.exec(text(ASSETS + plist) || '');
    if (m) later.add(ASSETS + path.posix.join(path.posix.dirname(plist), m[1]).replace(/^\.\//, ''));
  });
  return files.filter((f) => /\.png$/i.test(f.filename) && f.filename.startsWith(ASSETS) && !later.has(f.filename))
    .map((f) => ({ path: f.filename, start: f.start, end: f.end }));
}

function writeAtomically(file, bytes) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const tmp = `${file}.tmp-${process.pid}`;
  fs.writeFileSync(tmp, bytes);
  fs.renameSync(tmp, file);
}

function pack({ built, shell, favicon, out }) {
  // What the page loads, each named by its content.
  const sources = [
    ['bride.js', path.join(built, 'bride.js')],
    ['bride.wasm', path.join(built, 'bride.wasm')],
    ['bride.data', path.join(built, 'bride.data')],
    ['favicon.png', favicon],
  ];
  for (const icon of fs.readdirSync(path.join(shell, 'icons')).filter((n) => n.endsWith('.png')).sort()) {
    sources.push([`icons/${icon}`, path.join(shell, 'icons', icon)]);
  }
  const files = {};  // plain name -> { name, bytes }
  for (const [plain, file] of sources) {
    const bytes = fs.readFileSync(file);
    files[plain] = { name: contentName(plain, bytes), bytes };
  }
  const iconName = (n) => files[`icons/${n}`] ? files[`icons/${n}`].name : (() => { throw new Error(`pack-page.js: no icons/${n}`); })();

  const manifestText = fill(fs.readFileSync(path.join(shell, 'manifest.webmanifest'), 'utf8'), {
    ICON_192: iconName('icon-192.png'),
    ICON_512: iconName('icon-512.png'),
    ICON_MASKABLE_512: iconName('icon-maskable-512.png'),
  }, 'manifest.webmanifest');
  JSON.parse(manifestText);  // a broken template fails the build, not the browser
  const manifest = { name: contentName('manifest.webmanifest', manifestText), bytes: Buffer.from(manifestText) };

  // The version: every file's name (its content) and both templates.
  const pageTemplate = fs.readFileSync(path.join(shell, 'index.html'), 'utf8');
  const workerTemplate = fs.readFileSync(path.join(shell, 'sw.js'), 'utf8');
  const everything = Object.values(files).map((f) => f.name).concat(manifest.name).sort();
  const version = sha256([...everything, pageTemplate, workerTemplate].join('\n')).slice(0, HASH_DIGITS);

  const loads = { 'bride.js': files['bride.js'].name, 'bride.wasm': files['bride.wasm'].name, 'bride.data': files['bride.data'].name };
  const firstPictures = firstScreenPictures(files['bride.js'].bytes.toString('utf8'), files['bride.data'].bytes);
  const pageText = fill(pageTemplate, {
    VERSION: version,
    FILES: JSON.stringify({ ...loads, dataSize: files['bride.data'].bytes.length, firstPictures }),
    SCRIPT: files['bride.js'].name,
    MANIFEST: manifest.name,
    FAVICON: files['favicon.png'].name,
    ICON_192: iconName('icon-192.png'),
  }, 'index.html');
  // The worker keeps what a visit needs to play offline; the icons are the installer's.
  const precache = ['index.html', manifest.name, files['favicon.png'].name, ...Object.values(loads)];
  const workerText = fill(workerTemplate, { VERSION: version, PRECACHE: JSON.stringify(precache, null, 2) }, 'sw.js');

  fs.mkdirSync(out, { recursive: true });
  const keep = new Set(['index.html', 'sw.js', manifest.name, ...Object.values(files).map((f) => f.name)]);
  for (const name of [...keep]) for (const e of ENCODINGS) keep.add(name + e.ext);
  for (const f of Object.values(files)) {
    const target = path.join(out, f.name);
    // A content-named file and its compressed forms are there from an earlier build, or
    // written now (one whose build stopped before its .gz, the last form written, is done again).
    const done = fs.existsSync(target) && (!compressible(target) || fs.existsSync(target + '.gz'));
    if (done) continue;
    writeAtomically(target, f.bytes);
    precompress(target, f.bytes);
  }
  // The compressed forms first: until the plain one is replaced too, a server may hand
  // out either build's page, and both builds' files are there.
  const writeWithForms = (name, bytes) => {
    const target = path.join(out, name);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    precompress(target, Buffer.from(bytes));
    writeAtomically(target, bytes);
  };
  writeWithForms(manifest.name, manifest.bytes);
  writeWithForms('sw.js', workerText);
  writeWithForms('index.html', pageText);
  removeOthers(out, keep);
  return version;
}

// The page's files of earlier builds in `dir`: only names a build of this page writes.
const EARLIER_BUILDS = /^(bride|favicon|manifest)\.[^/]*$|^icons\/icon-[^/]*\.png$/;

function removeOthers(dir, keep) {
  const names = fs.readdirSync(dir);
  if (fs.existsSync(path.join(dir, 'icons'))) names.push(...fs.readdirSync(path.join(dir, 'icons')).map((n) => `icons/${n}`));
  for (const name of names) {
    if (!keep.has(name) && EARLIER_BUILDS.test(name)) fs.rmSync(path.join(dir, name), { force: true });
  }
}

if (require.main === module) {
  try {
    const version = pack(parseArgs(process.argv.slice(2)));
    console.log(`web page version ${version}`);
  } catch (e) {
    console.error(e.message);
    process.exit(1);
  }
}

module.exports = { pack, firstScreenPictures };
