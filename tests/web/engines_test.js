// The game played in the browser engines a phone has besides Chromium: WebKit (every
// browser on an iPhone) and Firefox. The same path in each: the title, the selection, a
// bride, every one of the eleven wardrobe categories on both pages of the panel, done, the
// camera and share. A case fails on a page error, a tap that does not land (the category's
// item did not change, the scene did not come), a sound that did not decode, or a photo the
// page did not hand to the browser as a PNG of the visible size.
//   BRIDE_WEB_PAGE=build/web/page NODE_PATH=... BRIDE_WEB_ENGINES=webkit,firefox \
//     xvfb-run -a node --test tests/web/engines_test.js
// (tools/web/test runs it under Xvfb.)
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const b = require('./browser');
const { openWebKit, openFirefox } = require('./engines');
const { serve } = require('../../tools/web/serve');

const PAGE_DIR = process.env.BRIDE_WEB_PAGE || path.join(__dirname, '../../build/web/page');
const ENGINES = { webkit: openWebKit, firefox: openFirefox };
const CHOSEN = (process.env.BRIDE_WEB_ENGINES || 'webkit,firefox').split(',').filter(Boolean);

// Each category button and the counter of the studio that its tap steps.
const CATEGORIES = [
  ['hairButton', 'hairIndex'], ['dressButton', 'dressIndex'], ['cotButton', 'cotIndex'],
  ['necklaceButton', 'necklaceIndex'], ['braceletButton', 'braceletIndex'], ['bagButton', 'bagIndex'],
  ['earringButton', 'earringIndex'], ['specsButton', 'specsIndex'], ['bottomButton', 'bottomIndex'],
  ['soxButton', 'soxIndex'], ['shoesButton', 'shoesIndex'],
];

// The page hands a photo to the browser through an object URL and a download link: keep
// each such file, and let no download dialog stand between the test and the page.
const CATCH_DOWNLOADS = () => {
  if (window.__brideDownloads) return;
  window.__brideDownloads = [];
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = function (object) {
    const url = createObjectURL.call(URL, object);
    if (object instanceof Blob) blobs.set(url, object);
    return url;
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.hasAttribute('download')) return click.call(this);
    window.__brideDownloads.push({ name: this.download, blob: blobs.get(this.href) || null });
  };
};

// Name and PNG size of each file the page offered for download.
const DOWNLOADS = async () => {
  const out = [];
  for (const d of window.__brideDownloads) {
    if (!d.blob) { out.push({ name: d.name, error: 'no file behind the link' }); continue; }
    const bytes = new Uint8Array(await d.blob.arrayBuffer());
    const png = bytes.length > 24 && bytes[1] === 0x50 && bytes[2] === 0x4e && bytes[3] === 0x47;
    const word = (at) => ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
    out.push(png ? { name: d.name, width: word(16), height: word(20), bytes: bytes.length } : { name: d.name, error: 'not a PNG' });
  }
  return out;
};

for (const engine of CHOSEN) {
  describe(`the game in ${engine}`, () => {
    let server;
    let page;
    before(async () => {
      if (!ENGINES[engine]) throw new Error(`no driver for "${engine}" (have ${Object.keys(ENGINES).join(', ')})`);
      server = await serve(PAGE_DIR);
      page = await ENGINES[engine]();
      await page.goto(server.url + 'index.html?record');
    });
    after(async () => {
      if (page) await page.close();
      if (server) await server.close();
    });

    const members = async () => (await b.dump(page)).scene.members;
    const onStage = async (name) => {
      const d = await b.dump(page);
      const node = b.findNode(d, name);
      return !!node && node.box[0] < d.visibleSize[0] && node.box[2] > 0;
    };

    test('the title draws, and play leads through the selection to the studio', async () => {
      await b.waitForFirstFrame(page, 60000);
      await page.evaluate(CATCH_DOWNLOADS);
      assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true, 'the page shows a message');
      await b.waitForScene(page, 'HelloWorld');
      await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    });

    test('every wardrobe category, on both pages of the panel, changes her', async () => {
      for (const [button, counter] of CATEGORIES) {
        if (!(await onStage(button))) {
          await b.tapNode(page, 'downButton');
          await page.waitForFunction((n) => {
            const d = Module.bride.dump();
            const walk = (ns) => { for (const x of ns || []) { if (x.name === n) return x; const i = walk(x.children); if (i) return i; } return null; };
            const node = walk(d.scene.nodes[0].children);
            return node && node.box[0] < d.visibleSize[0];
          }, button, { timeout: 5000, polling: 50 });
        }
        const before = (await members())[counter];
        await b.tapNode(page, button);
        await page.waitForFunction(([c, v]) => Module.bride.dump().scene.members[c] !== v, [counter, before],
          { timeout: 5000, polling: 50 }).catch(() => { throw new Error(`the tap on ${button} did not land (${counter} stayed ${before})`); });
      }
      const audio = await b.records(page, 'audio');
      assert.ok(audio.some((r) => r.op === 'playEffect'), 'the studio played no effect');
    });

    test('the effects decoded and played', async () => {
      await page.waitForFunction(() => Object.keys(Module.brideAudio.stats().effectsByFile).length > 0, null, { timeout: 10000 });
      const log = await b.records(page, 'log');
      assert.deepEqual(log.filter((l) => /did not decode|not loaded|not written by the host/.test(l)), []);
    });

    test('done, the camera and share each hand the browser a photo of the visible size', async () => {
      await b.waitGameTime(page, 1.5);
      await b.tapNode(page, 'doneButton');
      await page.waitForFunction(() => {
        const d = Module.bride.dump();
        const walk = (ns) => { for (const x of ns || []) { if (x.name === 'cameraButton') return x; const i = walk(x.children); if (i) return i; } return null; };
        return walk(d.scene.nodes[0].children).box[0] < d.visibleSize[0];
      }, null, { timeout: 5000, polling: 50 });
      await b.waitGameTime(page, 0.5);
      const [width, height] = (await b.dump(page)).visibleSize.map(Math.trunc);

      await b.tapNode(page, 'cameraButton');
      await page.waitForFunction(() => window.__brideDownloads.length >= 1, null, { timeout: 10000 })
        .catch(() => { throw new Error('the camera offered no download'); });
      await b.tapNode(page, 'shareButton');
      // Share downloads where the browser cannot share pictures, and shares where it can.
      await page.waitForFunction(() => window.__brideDownloads.length >= 2 ||
        Module.bride.records('log').some((l) => /the picture was shared|sharing failed/.test(l)), null, { timeout: 10000 })
        .catch(() => { throw new Error('share neither downloaded nor shared'); });
      const downloads = await page.evaluate(DOWNLOADS);
      assert.ok(downloads.length >= 1);
      for (const d of downloads) assert.deepEqual(d, { name: d.name, width, height, bytes: d.bytes }, JSON.stringify(d));
      assert.match(downloads[0].name, /^bride-dress-up-1\.png$/);
      const host = await b.records(page, 'host');
      assert.deepEqual(host.filter((r) => r.call === 'SaveImageAndroidJNI').map((r) => r.args), [[true]]);
      assert.deepEqual(host.filter((r) => r.call === 'shareGame').map((r) => r.args), [[true]]);
    });

    test('no page error', async () => {
      assert.deepEqual(await page.errors(), []);
    });
  });
}
