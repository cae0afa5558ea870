// The web page's data packages, made from the staged asset folder (what tools/art/shipping.py
// ships): for each screen class of screen-classes.txt, two packages, so that a visit fetches
// only its own class and sees the title long before the rest is in:
//   title  what the title shows (its atlas pages, the pictures no page holds, every text
//          file) and its buttons' sounds, small enough for a slow line;
//   rest   the later screens' atlas pages, the music and the other sounds, fetched while
//          the title plays.
// Each holds the class's own folder's files of its part (a class whose folder is "." has
// none) and the base folder's that the class folder has no file of its own for. A package is the files' bytes one after the other,
// the title's pictures first; its index says where each lies ([path, start, end], paths as
// the game's file system has them, /assets/...) and, for every PNG, its size from the
// header, so the game can lay a later picture out before its bytes arrive.
//   const { packData } = require('./pack-data'); packData(assetDir) -> { classes, packages }
'use strict';

const fs = require('fs');
const path = require('path');

const CLASSES_FILE = 'screen-classes.txt';
const ATLAS_INDEX = 'atlases.txt';
const MOUNT = '/assets';
// The sounds the title's buttons play. The music (as large as the title's pictures, and
// heard only after the first gesture) and the other screens' sounds come with the rest.
const TITLE_SOUNDS = new Set(['Button.mp3', 'Click_1.mp3']);

// screen-classes.txt -> [{ name, folder, from, to }] ("-" is no bound: null).
function readClasses(assetDir) {
  const file = path.join(assetDir, CLASSES_FILE);
  if (!fs.existsSync(file)) return [{ name: 'base', folder: '.', from: null, to: null }];
  const bound = (text, line) => {
    if (text === '-') return null;
    const value = Number(text);
    if (!Number.isFinite(value)) throw new Error(`${CLASSES_FILE}: "${line}" has a bound that is no number`);
    return value;
  };
  const classes = [];
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.trim();
    if (!line || line.startsWith('#')) continue;
    const [name, folder, from, to] = line.split(/\s+/);
    if (to === undefined) throw new Error(`${CLASSES_FILE}: "${line}" is not "name folder from to drawn_for"`);
    if (folder !== '.' && (folder.includes('..') || path.isAbsolute(folder))) {
      throw new Error(`${CLASSES_FILE}: class ${name}'s folder "${folder}" is not inside the asset folder`);
    }
    classes.push({ name, folder, from: bound(from, line), to: bound(to, line) });
  }
  if (!classes.length) throw new Error(`${CLASSES_FILE} names no class`);
  return classes;
}

// Every file below `dir`, relative to it, sorted; the class folders are left out of the base.
function filesBelow(dir, skip = new Set()) {
  const out = [];
  const walk = (folder, prefix) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const rel = prefix + entry.name;
      if (entry.isDirectory()) {
        if (!skip.has(rel)) walk(path.join(folder, entry.name), rel + '/');
      } else out.push(rel);
    }
  };
  if (fs.existsSync(dir)) walk(dir, '');
  return out;
}

// The atlas pages that atlases.txt lists after its first group (the later screens'), as
// paths relative to the folder the index is in.
function laterPages(dir) {
  const index = path.join(dir, ATLAS_INDEX);
  if (!fs.existsSync(index)) return new Set();
  const later = new Set();
  let inFirstGroup = true;
  fs.readFileSync(index, 'utf8').split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'))
    .forEach((line, i) => {
      inFirstGroup = inFirstGroup && (i === 0 || line.startsWith('+'));
      if (inFirstGroup) return;
      const plist = line.replace(/^\+\s*/, '');
      const text = fs.existsSync(path.join(dir, plist)) ? fs.readFileSync(path.join(dir, plist), 'utf8') : '';
      const m = /<key>textureFileName<\/key>\s*<string>([^<>&]+)<\/string>/.exec(text);
      if (m) later.add(path.posix.normalize(path.posix.join(path.posix.dirname(plist), m[1])));
    });
  return later;
}

// [width, height] from a PNG's header, or null.
function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(signature) || bytes.toString('latin1', 12, 16) !== 'IHDR') return null;
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

const isPicture = (name) => /\.png$/i.test(name);

// One folder's files split into the two parts: { title: [...], rest: [...] } of
// { path, file } (path in the game's file system, file on disk).
// A class's folder keeps the base's file names: a page the base's index puts after the
// title is a later one there too, whether or not the folder has an index of its own.
function splitFolder(dir, mountedAt, skip, alsoLater = new Set()) {
  const later = new Set([...laterPages(dir), ...alsoLater]);
  const parts = { title: [], rest: [] };
  for (const rel of filesBelow(dir, skip)) {
    const base = path.posix.basename(rel);
    const comesLater = later.has(rel) || (/\.mp3$/i.test(rel) && !TITLE_SOUNDS.has(base));
    parts[comesLater ? 'rest' : 'title'].push({ path: `${mountedAt}/${rel}`, file: path.join(dir, rel) });
  }
  return parts;
}

// The pictures first (the loader decodes them as their bytes come in), then the rest.
function concat(entries) {
  const ordered = entries.filter((e) => isPicture(e.path)).concat(entries.filter((e) => !isPicture(e.path)));
  const chunks = [];
  const files = [];
  let at = 0;
  for (const e of ordered) {
    const bytes = fs.readFileSync(e.file);
    const entry = [e.path, at, at + bytes.length];
    if (isPicture(e.path)) {
      const size = pngSize(bytes);
      if (size) entry.push(size[0], size[1]);
    }
    files.push(entry);
    chunks.push(bytes);
    at += bytes.length;
  }
  return { bytes: Buffer.concat(chunks), files };
}

// -> { classes: [{ name, folder, from, to, title: key, rest: key }],
//      packages: { key: { bytes, files } } }; key is "<class>.<part>".
function packData(assetDir) {
  const classes = readClasses(assetDir);
  const classFolders = new Set(classes.map((c) => c.folder).filter((f) => f !== '.'));
  const base = splitFolder(assetDir, MOUNT, classFolders);
  const baseLater = laterPages(assetDir);
  const packages = {};
  const out = classes.map((c) => {
    const own = c.folder === '.' ? { title: [], rest: [] } : splitFolder(path.join(assetDir, c.folder), `${MOUNT}/${c.folder}`, new Set(), baseLater);
    // A base file the class's folder has its own of is never read on that class's screens.
    const ownNames = new Set([...own.title, ...own.rest].map((e) => e.path.slice(`${MOUNT}/${c.folder}/`.length)));
    const unshadowed = (e) => !ownNames.has(e.path.slice(`${MOUNT}/`.length));
    const keys = {};
    for (const part of ['title', 'rest']) {
      keys[part] = `${c.name}.${part}`;
      packages[keys[part]] = concat(base[part].filter(unshadowed).concat(own[part]));
    }
    return { ...c, ...keys };
  });
  return { classes: out, packages };
}

module.exports = { packData, readClasses, pngSize };
