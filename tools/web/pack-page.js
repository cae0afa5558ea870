// Makes the web page's folder from what emscripten linked and the page's own files, the way
// a server can cache it forever and a service worker can keep it offline:
//   - the game's assets go in data packages, two for each screen class (pack-data.js): the
//     page fetches its class's title package first and the rest while the title plays;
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
//   node tools/web/pack-page.js --built DIR --assets DIR --shell DIR --favicon PNG --out DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { packData } = require('./pack-data');
const { precompress, compressible, ENCODINGS } = require('./precompress');

const OPTIONS = ['built', 'assets', 'shell', 'favicon', 'out'];

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!OPTIONS.includes(key) || argv[i + 1] === undefined) {
      throw new Error('usage: pack-page.js --built DIR --assets DIR --shell DIR --favicon PNG --out DIR');
    }
    args[key] = argv[i + 1];
  }
  for (const key of OPTIONS) if (!args[key]) throw new Error(`pack-page.js: --${key} is missing`);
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

function writeAtomically(file, bytes) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const tmp = `${file}.tmp-${process.pid}`;
  fs.writeFileSync(tmp, bytes);
  fs.renameSync(tmp, file);
}

function pack({ built, assets, shell, favicon, out }) {
  // What the page loads, each named by its content.
  const sources = [
    ['bride.js', path.join(built, 'bride.js')],
    ['bride.wasm', path.join(built, 'bride.wasm')],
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
  // Two classes with the same files share their packages' names.
  const data = packData(assets);
  for (const [key, p] of Object.entries(data.packages)) {
    const part = key.slice(key.lastIndexOf('.') + 1);
    files[`data/${key}`] = { name: contentName(`bride-${part}.data`, p.bytes), bytes: p.bytes };
  }
  const packageOf = (key) => ({ name: files[`data/${key}`].name, size: data.packages[key].bytes.length, files: data.packages[key].files });
  const classes = data.classes.map((c) => ({ name: c.name, folder: c.folder, from: c.from, to: c.to,
    title: packageOf(c.title), rest: packageOf(c.rest) }));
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

  const loads = { 'bride.js': files['bride.js'].name, 'bride.wasm': files['bride.wasm'].name };
  const pageText = fill(pageTemplate, {
    VERSION: version,
    FILES: JSON.stringify({ ...loads, classes }),
    SCRIPT: files['bride.js'].name,
    MANIFEST: manifest.name,
    FAVICON: files['favicon.png'].name,
    ICON_192: iconName('icon-192.png'),
  }, 'index.html');
  // The worker keeps what a visit needs to play offline, its own class's packages among
  // them (the page names its class); the icons are the installer's.
  const precache = ['index.html', manifest.name, files['favicon.png'].name, ...Object.values(loads)];
  const classPackages = Object.fromEntries(classes.map((c) => [c.name, [c.title.name, c.rest.name]]));
  const workerText = fill(workerTemplate, {
    VERSION: version, PRECACHE: JSON.stringify(precache, null, 2), CLASS_PACKAGES: JSON.stringify(classPackages, null, 2),
  }, 'sw.js');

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
const EARLIER_BUILDS = /^(bride|bride-title|bride-rest|favicon|manifest)\.[^/]*$|^icons\/icon-[^/]*\.png$/;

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

module.exports = { pack };
