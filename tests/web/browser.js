// What the browser test and the measurements share: Debian's Chromium through
// playwright-core, the page served from 127.0.0.1, and ways to look into the running game
// through the page's test hooks (Module.bride: the scene dump and the records).
//   const session = await openBrowser(pageDir); const page = await session.page({...});
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../../tools/web/serve');

// Chromium's own network chatter is off: the page is the only thing it talks to.
const CHROMIUM_FLAGS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

// Debian's chromium on PATH (CHROMIUM overrides); playwright never downloads a browser here.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) {}
  }
  throw new Error('chromium is not on PATH (Debian: apt-get install chromium)');
}

async function openBrowser(pageDir, { flags = [] } = {}) {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) throw new Error(`no built page in ${pageDir} (tools/web/build)`);
  const server = await serve(pageDir);
  const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_FLAGS.concat(flags) });
  const contexts = [];
  return {
    server,
    browser,
    // A fresh page in a context of its own; `messages` collects console lines and page errors.
    async page({ width = 540, height = 960, scale = 1, touch = false, query = '?record', beforeLoad } = {}) {
      const context = await browser.newContext({
        viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch, acceptDownloads: true,
      });
      contexts.push(context);
      const page = await context.newPage();
      page.messages = [];
      page.on('console', (m) => page.messages.push({ type: m.type(), text: m.text() }));
      page.on('pageerror', (e) => page.messages.push({ type: 'pageerror', text: String(e) }));
      if (beforeLoad) await beforeLoad(page);
      await page.goto(server.url + 'index.html' + query);
      return page;
    },
    async close() {
      for (const c of contexts) await c.close().catch(() => {});
      await browser.close();
      await server.close();
    },
  };
}

// A browser with a profile on disk, as a person's is: only such a profile can install a
// page as an app, and its service worker and caches outlive a reload. `server` serves it.
async function openProfile(server, { width = 540, height = 960 } = {}) {
  const dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'bride-profile-'));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: findChromium(), args: CHROMIUM_FLAGS, viewport: { width, height }, acceptDownloads: true,
  });
  const page = context.pages()[0] || await context.newPage();
  page.messages = [];
  page.on('console', (m) => page.messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => page.messages.push({ type: 'pageerror', text: String(e) }));
  return {
    context,
    page,
    async close() {
      await context.close().catch(() => {});
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

async function waitForFirstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.Module && Module.brideFirstFrameAt > 0, null, { timeout });
}

const dump = (page) => page.evaluate(() => Module.bride.dump());
const records = (page, kind) => page.evaluate((k) => Module.bride.records(k), kind);

// Waits until `seconds` more of game time have passed.
async function waitGameTime(page, seconds, timeout = 20000) {
  const start = (await dump(page)).t;
  await page.waitForFunction((until) => Module.bride.dump().t >= until, start + seconds, { timeout, polling: 50 });
}

async function waitForScene(page, sceneClass, timeout = 20000) {
  await page.waitForFunction((c) => {
    const s = Module.bride.dump().scene;
    return s && s.class === c && !s.transition;
  }, sceneClass, { timeout, polling: 50 });
}

// The node called `name` among the running layer's children and theirs, with its box in
// the layer's coordinates (a child's box is in its parent's, whose box starts at its origin;
// the game nests only its tool menu, at unit scale).
function findNode(d, name) {
  const walk = (nodes, dx, dy) => {
    for (const n of nodes || []) {
      if (n.name === name) return { ...n, box: [n.box[0] + dx, n.box[1] + dy, n.box[2] + dx, n.box[3] + dy] };
      const inner = walk(n.children, dx + n.box[0], dy + n.box[1]);
      if (inner) return inner;
    }
    return null;
  };
  return walk(d.scene.nodes && d.scene.nodes[0] ? d.scene.nodes[0].children : [], 0, 0);
}

// Where a design point of the running layer (origin bottom left) is on the page, in CSS
// pixels: the scene fitted whole into the canvas and centred, as the engine shows a scene
// whose canvas changed shape under it (and, unchanged, its own shape fills the canvas).
async function pagePoint(page, x, y) {
  const d = await dump(page);
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const [w, h] = d.sceneSize || d.visibleSize;
  const scale = Math.min(rect.width / w, rect.height / h);
  return { x: rect.left + (rect.width - w * scale) / 2 + x * scale, y: rect.top + (rect.height - h * scale) / 2 + (h - y) * scale };
}

// The centre of the named node's bounding box, on the page.
async function nodeCentre(page, name) {
  const d = await dump(page);
  const node = findNode(d, name);
  if (!node) throw new Error(`no node "${name}" in ${d.scene.class}`);
  const [l, b, r, t] = node.box;
  return pagePoint(page, (l + r) / 2, (b + t) / 2);
}

// A click as a person makes it: press, a moment, release.
async function tapNode(page, name, { touch = false } = {}) {
  const at = await nodeCentre(page, name);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y, { delay: 40 });
  return at;
}

// From the title to the studio with bride 1: play, `carousel` seconds of the selection
// (a bride answers once the carousel has nearly turned in), her, and `settle` seconds of
// the studio.
async function toStudio(page, { carousel, settle }) {
  await tapNode(page, 'playButton');
  await waitForScene(page, 'Select_Charactor');
  await waitGameTime(page, carousel);
  await tapNode(page, 'bride1');
  await waitForScene(page, 'DressUpScene');
  await waitGameTime(page, settle);
}

// The canvas's drawing buffer as PNG bytes (the buffer is preserved, so it holds the last frame).
async function canvasPng(page) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  return Buffer.from(url.slice(url.indexOf(',') + 1), 'base64');
}

module.exports = {
  openBrowser, openProfile, waitForFirstFrame, dump, records, waitGameTime, waitForScene, findNode, nodeCentre, pagePoint,
  tapNode, toStudio, canvasPng, findChromium,
};
