// The game's page in Debian's Chromium (headless, WebGL on SwiftShader), driven as a person
// plays it: the title as the headless runner draws it, play, a bride, a wardrobe tap that
// changes her hair with its sound, done and the camera, and the downloaded photo, which
// must match the runner's photo after the same taps. Then the page's other duties: touch
// on a high-DPI screen, a wide window, the back key, a hidden page, and no WebGL at all;
// a WebGL context the browser takes and gives back; and a session recorded on the page,
// which the runner replays to the same scene.
//   BRIDE_WEB_PAGE=build/web/page BRIDE_RUNNER=build/apps/bride_runner NODE_PATH=... node --test tests/web/page_test.js
// (tools/web/test sets all three.)
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { PNG } = require('pngjs');
const b = require('./browser');

const PAGE_DIR = process.env.BRIDE_WEB_PAGE || path.join(__dirname, '../../build/web/page');
const RUNNER = process.env.BRIDE_RUNNER || '';
// What emscripten linked, and the assets as the page ships them, for packing pages of our own.
const LINK_DIR = process.env.BRIDE_WEB_LINK || path.join(PAGE_DIR, '../apps/web/link');
const STAGED_ASSETS = process.env.BRIDE_WEB_ASSETS || path.join(PAGE_DIR, '../apps/web/assets');
const PACKER = path.join(__dirname, '../../tools/web/pack-page.js');
const SHELL = path.join(__dirname, '../../apps/web');
// The same GL drawing on two hosts (SwiftShader here, llvmpipe for the runner) and real
// time against stepped time: pulses and bubbles may sit a frame apart, edges filter a
// little differently. The desktop test's rule: every channel within 24 on 98% of pixels.
const CHANNEL_TOLERANCE = 24;
const MAX_DIFFERING_SHARE = 0.02;

function differingShare(a, b) {
  assert.equal(a.width, b.width, 'widths differ');
  assert.equal(a.height, b.height, 'heights differ');
  let differing = 0;
  for (let i = 0; i < a.width * a.height; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i * 4 + c] - b.data[i * 4 + c]));
    if (worst > CHANNEL_TOLERANCE) differing++;
  }
  return differing / (a.width * a.height);
}

// The headless runner playing `lines` at 540 x 960; returns its out folder.
function runRunner(lines, work) {
  assert.ok(RUNNER && fs.existsSync(RUNNER), `BRIDE_RUNNER must name the headless runner (got "${RUNNER}")`);
  const out = fs.mkdtempSync(path.join(work, 'runner-'));
  fs.writeFileSync(path.join(out, 'script.txt'), lines.join('\n') + '\n');
  execFileSync(RUNNER, ['--screen', '540x960', '--script', path.join(out, 'script.txt'), '--out', out], { stdio: 'pipe' });
  return out;
}

const errorsIn = (page) => page.messages.filter((m) => m.type === 'error' || m.type === 'pageerror');

// The page's visibility as a browser reports it when the tab goes away and comes back;
// what the game answers is read in the same turn, before any time passes.
const setHiddenPage = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
  return { t: Module.bride.dump().t, at: Module.brideAudio.musicPosition(), playing: Module.brideAudio.musicPlaying(),
    from: Module.brideAudio.stats().musicStartedFrom };
}, hidden);

// Where two texts part, with a little of each around it.
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) i++;
  return `they part at character ${i}: ...${a.slice(Math.max(0, i - 80), i + 80)}... against ...${b.slice(Math.max(0, i - 80), i + 80)}...`;
}

let session;
let work;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'bride-web-test-'));
  session = await b.openBrowser(PAGE_DIR);
});
after(async () => {
  if (session) await session.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

describe('a game played with the mouse at 540 x 960', () => {
  let page;
  // What the person did, in game time, for the runner to do the same.
  const taps = [];
  let lastTapAt = 0;
  const tap = async (name) => {
    const t = (await b.dump(page)).t;
    const at = await b.tapNode(page, name);
    taps.push({ wait: t - lastTapAt, x: at.x, y: at.y });
    lastTapAt = t;
  };
  let titleShot;
  let photo;

  before(async () => {
    page = await session.page();
  });

  test('the page draws its first frame, and the loading bar goes', async () => {
    await b.waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [540, 960]);
    assert.deepEqual((await b.dump(page)).visibleSize, [576, 1024]);
  });

  test('the page, its script, wasm and data come compressed, and the browser has each as the build wrote it', async () => {
    // The script, the wasm and this window's class's two data packages.
    const own = pageClasses().find((c) => c.name === 'phone');
    const loaded = fs.readdirSync(PAGE_DIR).filter((n) => /^bride\.[0-9a-f]+\.(js|wasm)$/.test(n)).concat(own.title.name, own.rest.name);
    assert.equal(loaded.length, 4, JSON.stringify(loaded));
    const sent = session.server.requests().filter((r) => r.status === 200);
    const timings = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => ({
      path: new URL(e.name).pathname, encoded: e.encodedBodySize, decoded: e.decodedBodySize,
    })));
    for (const name of ['index.html', ...loaded]) {
      const size = fs.statSync(path.join(PAGE_DIR, name)).size;
      const request = sent.find((r) => r.path === '/' + name);
      assert.ok(request, `/${name} was not sent`);
      assert.equal(request.encoding, 'br', `/${name} went ${request.encoding || 'uncompressed'}`);
      assert.ok(request.bytes < size, `/${name}: ${request.bytes} bytes sent for ${size}`);
      if (name === 'index.html') continue;  // a navigation, not a resource
      const timing = timings.find((t) => t.path === '/' + name);
      assert.ok(timing, `the page has no timing of /${name}`);
      assert.deepEqual([timing.encoded, timing.decoded], [request.bytes, size], `/${name} as the browser had it`);
    }
    // The data's bytes themselves: the page checks them against the hash in its name, and
    // would have said so (it shows the game only when they are whole).
    assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true);
  });

  test('the title starts the music, which decodes from its MP3', async () => {
    const audio = await b.records(page, 'audio');
    assert.deepEqual(audio[0], { frame: 0, t: 0, op: 'playMusic', file: 'BG.mp3', loop: true });
    await page.waitForFunction(() => Module.brideAudio.stats().decoded.includes('BG.mp3'), null, { timeout: 10000 });
  });

  test('the title looks as the headless runner draws it', async () => {
    await page.waitForFunction(() => Module.bride.dump().t >= 1.8, null, { polling: 20 });
    titleShot = PNG.sync.read(await b.canvasPng(page));
    const runner = runRunner(['wait 1.8', 'screenshot title.png'], work);
    const expected = PNG.sync.read(fs.readFileSync(path.join(runner, 'title.png')));
    const share = differingShare(titleShot, expected);
    assert.ok(share < MAX_DIFFERING_SHARE, `${(share * 100).toFixed(2)}% of the title's pixels differ`);
  });

  test('the first click resumes the audio context; play leads to the selection', async () => {
    await tap('playButton');
    await page.waitForFunction(() => Module.brideAudio.state() === 'running', null, { timeout: 5000 });
    await b.waitForScene(page, 'Select_Charactor');
    const audio = await b.records(page, 'audio');
    assert.ok(audio.some((r) => r.op === 'playEffect' && r.file === 'Button.mp3'), 'the play button made no sound');
    assert.equal(await page.evaluate(() => Module.brideAudio.musicPlaying()), true, 'the music is not playing');
  });

  test('the centre bride leads to the studio', async () => {
    // The carousel turns in as the selection opens; the desktop test taps after 2.8 s too.
    await b.waitGameTime(page, 2.8 - ((await b.dump(page)).t - lastTapAt));
    await tap('bride1');
    await b.waitForScene(page, 'DressUpScene');
    const host = await b.records(page, 'host');
    assert.ok(host.some((r) => r.call === 'showInterstitial'), 'choosing a bride asked for no ad');
  });

  test('the studio asks for an effects volume of 5, and the sound plays at most at full level', async () => {
    const audio = await b.records(page, 'audio');
    assert.ok(audio.some((r) => r.op === 'setEffectsVolume' && r.value === 5), 'the studio set no effects volume');
    assert.equal(await page.evaluate(() => Module.brideAudio.effectsVolume()), 1);
  });

  test('a tap on the hair button changes her hair, with a sparkle and its sound', async () => {
    const before = b.findNode(await b.dump(page), 'hair').picture;
    const effectsBefore = (await page.evaluate(() => Module.brideAudio.stats())).effectsByFile['MakeUp_Items.mp3'] || 0;
    await tap('hairButton');
    await page.waitForFunction((p) => {
      const d = Module.bride.dump();
      const walk = (ns) => { for (const n of ns || []) { if (n.name === 'hair') return n; const i = walk(n.children); if (i) return i; } return null; };
      return walk(d.scene.nodes[0].children).picture !== p;
    }, before, { polling: 50, timeout: 5000 });
    const after = b.findNode(await b.dump(page), 'hair').picture;
    assert.equal(before, 'dressup_hair_01.png');
    assert.equal(after, 'dressup_hair_02.png');
    const audio = await b.records(page, 'audio');
    assert.ok(audio.some((r) => r.op === 'playEffect' && r.file === 'MakeUp_Items.mp3'), 'the tap asked for no sound');
    // Asked for, decoded and started on a voice of its own.
    await page.waitForFunction((n) => (Module.brideAudio.stats().effectsByFile['MakeUp_Items.mp3'] || 0) > n,
      effectsBefore, { timeout: 5000 });
  });

  test('done, then the camera downloads the photo at the visible size', async () => {
    // Past the sparkle (its last particle is gone by 1.3 s), so both hosts photograph the
    // same still picture.
    await b.waitGameTime(page, 1.5);
    await tap('doneButton');
    await page.waitForFunction(() => {
      const d = Module.bride.dump();
      const walk = (ns) => { for (const n of ns || []) { if (n.name === 'cameraButton') return n; const i = walk(n.children); if (i) return i; } return null; };
      return walk(d.scene.nodes[0].children).box[0] < 1000;
    }, null, { polling: 50, timeout: 5000 });
    await b.waitGameTime(page, 0.5);
    const downloading = page.waitForEvent('download', { timeout: 10000 });
    await tap('cameraButton');
    const download = await downloading;
    assert.match(download.suggestedFilename(), /^bride-dress-up-1\.png$/);
    photo = PNG.sync.read(fs.readFileSync(await download.path()));
    assert.equal(photo.width, 576);
    assert.equal(photo.height, 1024);
    const host = await b.records(page, 'host');
    assert.deepEqual(host.filter((r) => r.call === 'SaveImageAndroidJNI').map((r) => r.args), [[true]]);
    const audio = await b.records(page, 'audio');
    assert.ok(audio.some((r) => r.op === 'playEffect' && r.file === 'Camera.mp3'), 'the camera made no sound');
  });

  test('share, where the browser cannot share pictures, downloads the photo too', async () => {
    const downloading = page.waitForEvent('download', { timeout: 10000 });
    await b.tapNode(page, 'shareButton');
    const download = await downloading;
    assert.equal(download.suggestedFilename(), 'bride-dress-up-2.png');
    const shared = PNG.sync.read(fs.readFileSync(await download.path()));
    assert.deepEqual([shared.width, shared.height], [576, 1024]);
    await page.waitForFunction(() => Module.bride.records('log').some((l) => /cannot share pictures/.test(l)), null,
      { timeout: 5000 });
    const host = await b.records(page, 'host');
    assert.deepEqual(host.filter((r) => r.call === 'shareGame').map((r) => r.args), [[true]]);
  });

  test('the photo matches the headless runner\'s after the same taps', async () => {
    assert.ok(photo, 'no photo was downloaded');
    const lines = [];
    for (const t of taps) {
      if (t.wait > 0) lines.push(`wait ${t.wait.toFixed(4)}`);
      lines.push(`tap ${t.x.toFixed(1)} ${t.y.toFixed(1)}`);
    }
    lines.push('wait 0.1');
    const runner = runRunner(lines, work);
    const expected = PNG.sync.read(fs.readFileSync(path.join(runner, 'writable', 'Image_Save.png')));
    const share = differingShare(photo, expected);
    assert.ok(share < MAX_DIFFERING_SHARE, `${(share * 100).toFixed(2)}% of the photo's pixels differ`);
  });

  test('the console has no error', () => {
    assert.deepEqual(errorsIn(page), []);
  });
});

// The screen classes the page knows, each with its two data packages, as index.html lists them.
function pageClasses(dir = PAGE_DIR) {
  const text = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  return JSON.parse(/var BUILD = \{ version: '[0-9a-f]+', files: (\{.*\}) \};/.exec(text)[1]).classes;
}

// The files of one screen class's data packages (its title's, or both) by name under
// /assets, with their bytes.
function dataPackage({ screenClass = 'phone', parts = ['title', 'rest'], dir = PAGE_DIR } = {}) {
  const c = pageClasses(dir).find((x) => x.name === screenClass);
  assert.ok(c, `the page has no class ${screenClass}`);
  const files = new Map();
  for (const part of parts) {
    const data = fs.readFileSync(path.join(dir, c[part].name));
    assert.equal(data.length, c[part].size, `${c[part].name} is not the size the page says`);
    for (const [name, start, end] of c[part].files) {
      assert.ok(name.startsWith('/assets/'), `${name} is outside the assets`);
      files.set(name.slice('/assets/'.length), data.subarray(start, end));
    }
  }
  return files;
}

// The name the engine knows a file of the phone class's data by: a file of the class's own
// folder by its name there (the folder is searched first), any other by its name in the base.
const engineName = (name) => (name.startsWith('screen-phone/') ? name.slice('screen-phone/'.length) : name);

describe('each picture once: what the page ships and how it decodes it', () => {
  const assets = path.join(__dirname, '../../proj.android-studio/app/src/main/assets');
  const shipping = (what) => execFileSync('python3', [path.join(__dirname, '../../tools/art/shipping.py'), what, assets],
    { encoding: 'utf8' }).split('\n').filter((n) => n.length > 0);

  test('the data holds the atlas pages and every picture no page holds, byte for byte, and no loose copy of a page\'s frame', () => {
    const files = dataPackage();
    const held = shipping('held');
    // What a device of the phone class reads: its own folder's files and the base's others.
    const shipped = execFileSync('python3', [path.join(__dirname, '../../tools/art/shipping.py'), 'class', 'phone', assets],
      { encoding: 'utf8' }).split('\n').filter((n) => n.length > 0);
    assert.ok(held.length > 0, 'no page holds any picture');
    assert.deepEqual(held.filter((n) => files.has(n)), [], 'loose pictures that a page holds are in the data');
    assert.deepEqual([...files.keys()].sort(), [...shipped].sort());
    for (const name of shipped) assert.ok(files.get(name).equals(fs.readFileSync(path.join(assets, name))), `${name} differs`);
    assert.ok(shipped.some((n) => /^atlas_.*\.png$/.test(n)), 'no atlas page ships');
    assert.ok(shipped.includes('sparkle_star.png'), 'a particle\'s picture (on no page) does not ship');
  });

  test('the browser decodes every picture, and the engine decodes none itself', async () => {
    const page = await session.page({ query: '?record' });
    await b.waitForFirstFrame(page);
    const decoded = await page.evaluate(() => Module.bridePictures.settled().then(() => Module.bridePictures.decoded()));
    const pictures = [...dataPackage().keys()].filter((n) => n.endsWith('.png')).map(engineName);
    assert.deepEqual(decoded.sort(), pictures.sort());
    const log = await b.records(page, 'log');
    assert.deepEqual(log.filter((l) => /not written by the host|did not decode|not loaded/.test(l)), []);
    assert.deepEqual(errorsIn(page), []);
    await page.context().close();
  });

  test('the loader decodes the title package\'s pictures as they come in, the ones the game takes first', async () => {
    const title = pageClasses().find((c) => c.name === 'phone').title;
    const listed = title.files.filter((f) => /\.png$/.test(f[0]));
    const page = await session.page({
      beforeLoad: (p) => p.addInitScript(() => {
        // Which blobs the loader decodes before the game's script runs.
        const decode = window.createImageBitmap;
        window.__decodedBeforeScript = [];
        window.createImageBitmap = (blob, ...rest) => {
          if (!window.Module || !Module.bridePictures) window.__decodedBeforeScript.push(blob.size);
          return decode(blob, ...rest);
        };
      }),
    });
    await b.waitForFirstFrame(page);
    const later = await page.evaluate(() => Module.bridePictures.later());
    const pictures = [...dataPackage().keys()].filter((n) => n.endsWith('.png')).map(engineName);
    assert.deepEqual(listed.map((f) => engineName(f[0].replace('/assets/', ''))).sort(), pictures.filter((n) => !later.includes(n)).sort());
    assert.ok(later.length > 0, 'every page is the title\'s');
    // In the package's first bytes, one after the other, so they are in before the rest.
    let end = 0;
    for (const [name, start, stop] of listed) {
      assert.equal(start, end, `${name} is not next in the title's package`);
      end = stop;
    }
    assert.deepEqual((await page.evaluate(() => window.__decodedBeforeScript)).sort(), listed.map((f) => f[2] - f[1]).sort());
    const decoded = await page.evaluate(() => Module.bridePictures.settled().then(() => Module.bridePictures.decoded()));
    assert.deepEqual(decoded.sort(), pictures.sort());
    assert.deepEqual(errorsIn(page), []);
    await page.context().close();
  });

  test('the title package holds the title\'s pictures and its buttons\' sounds; the later pages and the music come after', () => {
    const byEngineName = (files) => new Map([...files].map(([n, bytes]) => [engineName(n), bytes]));
    const title = byEngineName(dataPackage({ parts: ['title'] }));
    const rest = byEngineName(dataPackage({ parts: ['rest'] }));
    for (const name of ['atlas_title_0.png', 'atlas_title_0.plist', 'atlases.txt', 'Button.mp3', 'sparkle_star.png']) {
      assert.ok(title.has(name), `${name} is not in the title's package`);
    }
    for (const name of ['atlas_selection_0.png', 'atlas_studio_0.png', 'atlas_wardrobe_0.png', 'BG.mp3', 'Velly_Sound.mp3']) {
      assert.ok(rest.has(name), `${name} is not in the rest`);
    }
    assert.deepEqual([...title.keys()].filter((n) => rest.has(n)), [], 'a file is in both packages');
  });
});

// The early tap: play is tapped while the rest of the data is still on its way (its bytes
// held by the network, or its pictures by the browser's decoder). The title stays, undrawn
// and unstepped, under the loading bar; once the pictures are in, the selection fades in
// whole, and the studio after it looks as on a page that never waited.
describe('a tap on play before the later screens\' pictures are in', () => {
  const LATER = ['atlas_selection_0.png', 'atlas_studio_0.png', 'atlas_wardrobe_0.png'];
  const CASES = [
    {
      name: 'the rest\'s bytes still coming',
      hold: async (p) => {
        const rest = pageClasses().find((c) => c.name === 'phone').rest.name;
        let release;
        const released = new Promise((resolve) => { release = resolve; });
        await p.route((url) => url.pathname.endsWith('/' + rest), async (route) => { await released; await route.continue(); });
        return release;
      },
    },
    {
      name: 'the later pages still decoding',
      hold: async (p) => {
        const files = new Map([...dataPackage()].map(([n, bytes]) => [engineName(n), bytes]));
        await p.addInitScript((sizes) => {
          const decode = window.createImageBitmap, waiting = [];
          window.__releasePictures = () => waiting.splice(0).forEach((go) => go());
          window.createImageBitmap = (blob, ...rest) => (sizes.includes(blob.size)
            ? new Promise((resolve) => waiting.push(() => resolve(decode(blob, ...rest))))
            : decode(blob, ...rest));
        }, LATER.map((n) => files.get(n).length));
        return () => p.evaluate(() => window.__releasePictures());
      },
    },
  ];
  let expected;
  before(async () => {
    const plain = await session.page();
    await b.waitForFirstFrame(plain);
    await b.toStudio(plain, { carousel: 2.5, settle: 0.5 });
    expected = PNG.sync.read(await b.canvasPng(plain));
    await plain.context().close();
  });

  for (const c of CASES) {
    test(`${c.name}: the loading bar shows over the title until they are, then the selection and the studio as drawn`, async () => {
      let release;
      const page = await session.page({ beforeLoad: async (p) => { release = await c.hold(p); } });
      await b.waitForFirstFrame(page);
      const title = await b.dump(page);
      await b.tapNode(page, 'playButton');
      await waitForLogLine(page, /^web: the next screen waits for its files$/);
      const bar = () => page.evaluate(() => {
        const l = document.getElementById('loading');
        return { hidden: l.hidden, over: l.classList.contains('over-game'), display: getComputedStyle(l).display };
      });
      assert.deepEqual(await bar(), { hidden: false, over: true, display: 'flex' });
      const held = await b.dump(page);
      await page.waitForTimeout(700);
      const still = await b.dump(page);
      assert.equal(still.scene.class, 'HelloWorld');
      assert.equal(still.t, held.t, 'the game stepped while it waited');
      assert.equal(still.frames_drawn, held.frames_drawn, 'the game drew while it waited');
      assert.ok(held.t >= title.t);

      await release();
      await b.waitForScene(page, 'Select_Charactor');
      const decoded = await page.evaluate(() => Module.bridePictures.decoded());
      assert.deepEqual(LATER.filter((n) => !decoded.includes(n)), [], 'the selection came before its pictures');
      assert.equal((await bar()).hidden, true);
      await b.waitGameTime(page, 2.5);
      await b.tapNode(page, 'bride1');
      await b.waitForScene(page, 'DressUpScene');
      await b.waitGameTime(page, 0.5);
      const drawn = PNG.sync.read(await b.canvasPng(page));
      assert.ok(differingShare(drawn, expected) <= MAX_DIFFERING_SHARE, 'the studio is not drawn as on a page that never waited');
      const log = await b.records(page, 'log');
      assert.deepEqual(log.filter((l) => /not written|did not decode|not loaded|not played/.test(l)), []);
      assert.deepEqual(errorsIn(page), []);
      await page.context().close();
    });
  }

});

describe('the page on other screens and browsers', () => {
  test('a finger on a high-DPI phone screen: a sharp drawing buffer, and the tap lands', async () => {
    const page = await session.page({ width: 360, height: 640, scale: 2, touch: true });
    await b.waitForFirstFrame(page);
    const size = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(size, [720, 1280]);
    await b.tapNode(page, 'playButton', { touch: true });
    await b.waitForScene(page, 'Select_Charactor');
    assert.deepEqual(errorsIn(page), []);
  });

  test('share hands the photo to the Web Share API where the browser offers it, within a gesture', async () => {
    // A browser that shares files, as phones do. Like a real one it refuses outside a
    // gesture - and a finger's press is none (only its release is).
    const page = await session.page({
      beforeLoad: (p) => p.addInitScript(() => {
        window.sharedFiles = [];
        Object.defineProperty(navigator, 'canShare', { configurable: true, value: (d) => !!(d && d.files && d.files.length) });
        Object.defineProperty(navigator, 'share', {
          configurable: true,
          value: async (d) => {
            if (!navigator.userActivation.isActive) throw new DOMException('no gesture', 'NotAllowedError');
            const f = d.files[0];
            const head = Array.from(new Uint8Array(await f.arrayBuffer()).slice(1, 4));
            window.sharedFiles.push({ name: f.name, type: f.type, title: d.title, head: String.fromCharCode(...head) });
          },
        });
      }),
    });
    let downloads = 0;
    page.on('download', () => downloads++);
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    await b.tapNode(page, 'doneButton');
    await b.waitGameTime(page, 0.5);

    // Pressed with a gesture (a mouse press is one): shared at once.
    await b.tapNode(page, 'shareButton');
    await page.waitForFunction(() => window.sharedFiles.length === 1, null, { timeout: 5000 });

    // Pressed when no gesture is active (a finger's press, long after the last release):
    // nothing yet; the next release shares it. The press goes in from the page's own
    // polling, which (unlike page.evaluate) carries no gesture, once the last one ran out.
    const at = await b.nodeCentre(page, 'shareButton');
    await page.waitForFunction((p) => {
      if (navigator.userActivation.isActive) return false;
      Module._web_host_pointer(0, p.x, p.y);
      Module._web_host_pointer(2, p.x, p.y);
      return true;
    }, at, { timeout: 15000, polling: 100 });
    await b.waitGameTime(page, 0.3);
    assert.equal(await page.evaluate(() => window.sharedFiles.length), 1, 'shared outside a gesture');
    await page.mouse.click(5, 5);
    await page.waitForFunction(() => window.sharedFiles.length === 2, null, { timeout: 5000 });

    const shared = await page.evaluate(() => window.sharedFiles);
    const expected = (n) => ({ name: `bride-dress-up-${n}.png`, type: 'image/png', title: 'My bride - Bride Dress Up', head: 'PNG' });
    assert.deepEqual(shared, [expected(1), expected(2)]);
    const log = await b.records(page, 'log');
    assert.equal(log.filter((l) => l === 'host: the picture was shared').length, 2);
    assert.equal(downloads, 0, 'the photo was downloaded as well');
    assert.deepEqual(errorsIn(page), []);
  });

  test('a wide window shows the game at 3:4, centred, full height', async () => {
    const page = await session.page({ width: 1280, height: 720 });
    await b.waitForFirstFrame(page);
    const rect = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    assert.deepEqual(rect, [370, 0, 540, 720]);
    assert.deepEqual((await b.dump(page)).visibleSize, [768, 1024]);
  });

  test('Escape is the back key: on the title it calls the host, and the page stays', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.bride.records('host').some((r) => r.call === 'BackButtonClicked'), null,
      { timeout: 5000 });
    const frames = await page.evaluate(() => Module.bride.frames());
    await page.waitForFunction((n) => Module.bride.frames() > n + 5, frames, { timeout: 5000 });
  });

  test('a hidden page pauses the music and the game; shown again, both go on where they were', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await page.mouse.click(5, 5);  // a gesture, so the audio context runs
    await page.waitForFunction(() => Module.brideAudio.musicPlaying() && Module.brideAudio.musicPosition() > 0.3, null,
      { timeout: 10000 });
    const setHidden = (hidden) => setHiddenPage(page, hidden);
    const paused = await setHidden(true);
    assert.equal(paused.playing, false, 'the music plays on in a hidden page');
    await page.waitForTimeout(600);
    const hidden = await page.evaluate(() => ({ t: Module.bride.dump().t, at: Module.brideAudio.musicPosition() }));
    assert.equal(hidden.t, paused.t, 'game time passed while the page was hidden');
    assert.equal(hidden.at, paused.at, 'the music moved while paused');
    const shown = await setHidden(false);
    assert.equal(shown.playing, true, 'the music did not resume');
    // Where the new source was started in the sound, as Web Audio was asked.
    assert.ok(Math.abs(shown.from - paused.at) < 0.01, `the music resumed from ${shown.from} s, not ${paused.at} s`);
    await b.waitGameTime(page, 0.2);
    const ops = (await b.records(page, 'audio')).map((r) => r.op);
    assert.deepEqual(ops.slice(-4), ['pauseMusic', 'pauseAllEffects', 'resumeMusic', 'resumeAllEffects']);
    assert.deepEqual(errorsIn(page), []);
  });

  test('a sound that does not decode is logged once, by name, and leaves no voice behind', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await page.evaluate(() => {
      Module.FS.writeFile('/assets/Broken.mp3', 'these bytes are no MP3');
      Module.bride.playEffect('Broken.mp3');
      Module.bride.playEffect('Broken.mp3');
    });
    await page.waitForFunction(() => Module.brideAudio.stats().failed.includes('Broken.mp3'), null, { timeout: 5000 });
    await page.evaluate(() => Module.bride.playEffect('Broken.mp3'));
    await b.waitGameTime(page, 0.2);
    const lines = page.messages.filter((m) => /Broken\.mp3/.test(m.text));
    assert.equal(lines.length, 1, JSON.stringify(lines));
    assert.match(lines[0].text, /^sound "\/assets\/Broken\.mp3" not played: cannot decode \(.+\)$/);
    assert.equal(lines[0].type, 'log');
    assert.equal(await page.evaluate(() => Module.brideAudio.voices()), 0);
    assert.deepEqual(errorsIn(page), []);
  });

  test('the loading bar follows the data file as it downloads, then gives way to the game', async () => {
    const page = await session.page({
      beforeLoad: async (p) => {
        // A slow line (1.5 MB/s), so the data file takes about two seconds.
        const cdp = await p.context().newCDPSession(p);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions',
          { offline: false, latency: 20, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
        await p.addInitScript(() => {
          window.barWidths = [];
          document.addEventListener('DOMContentLoaded', () => {
            const fill = document.getElementById('fill');
            new MutationObserver(() => window.barWidths.push(parseFloat(fill.style.width))).observe(fill, { attributes: true });
          });
        });
      },
    });
    await b.waitForFirstFrame(page, 30000);
    const widths = await page.evaluate(() => window.barWidths);
    assert.ok(new Set(widths).size >= 5, `the bar moved only through ${JSON.stringify(widths)}`);
    assert.deepEqual(widths, widths.slice().sort((x, y) => x - y), 'the bar went back');
    assert.equal(widths[widths.length - 1], 100);
    assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
  });

  test('without WebGL the page says so plainly and loads no game', async () => {
    const page = await session.page({
      beforeLoad: (p) => p.addInitScript(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
        };
      }),
    });
    await page.waitForSelector('#message:not([hidden])', { timeout: 5000 });
    assert.match(await page.textContent('#message'), /WebGL/);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
  });
});

// The canvas's own WebGL context (getContext hands back the one the game made) and the
// browser's way to take it and give it back, as a GPU reset does. A lost context offers no
// extensions, so the one that took it is kept to give it back.
const loseContext = (page, how) => page.evaluate((h) => {
  if (h === 'lose') {
    window.loseContextExtension = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContextExtension.loseContext();
  } else {
    window.loseContextExtension.restoreContext();
  }
}, how);
const contextIsLost = (page) => page.evaluate(() => document.getElementById('canvas').getContext('webgl').isContextLost());
const waitForLogLine = (page, pattern) => page.waitForFunction(
  (p) => Module.bride.records('log').some((l) => new RegExp(p).test(l)), pattern.source, { timeout: 5000, polling: 20 });
// WebGL's own complaints: a call on a lost context, or a name the restored one never made.
const webglWarningsIn = (page) => page.messages.filter((m) => /^WebGL: |GL ERROR/.test(m.text));
// A sparkle's last particle is gone by 1.3 s; then the studio stands still.
const SPARKLE_OVER = 1.5;

describe('a WebGL context the browser takes and gives back', () => {
  test('in the studio with sparkles flying: the game steps and takes taps meanwhile, then draws her as before', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    const picture = async (name) => b.findNode(await b.dump(page), name).picture;
    // A necklace on, its sparkle over: the still picture to come back to.
    await b.tapNode(page, 'necklaceButton');
    await b.waitGameTime(page, SPARKLE_OVER);
    const look = await picture('necklace');
    const before = PNG.sync.read(await b.canvasPng(page));

    // The next necklace, and the context taken while its sparkle flies.
    await b.tapNode(page, 'necklaceButton');
    await b.waitGameTime(page, 0.3);
    await loseContext(page, 'lose');
    await waitForLogLine(page, /^web: the WebGL context was lost/);
    assert.equal(await contextIsLost(page), true);
    
    // Meanwhile the game steps and every tap reaches it: the rest of the seven necklaces,
    // which bring back the first.
    const lostAt = await b.dump(page);
    const seen = [await picture('necklace')];
    for (let i = 0; i < 6; i++) {
      await b.tapNode(page, 'necklaceButton');
      await page.waitForFunction((p) => {
        const walk = (ns) => { for (const n of ns || []) { if (n.name === 'necklace') return n; const i = walk(n.children); if (i) return i; } return null; };
        return walk(Module.bride.dump().scene.nodes[0].children).picture !== p;
      }, seen[seen.length - 1], { polling: 20, timeout: 5000 });
      seen.push(await picture('necklace'));
    }
    const stepped = await b.dump(page);
    assert.ok(stepped.frame > lostAt.frame + 10 && stepped.t > lostAt.t, `the game did not step while the context was lost (${lostAt.frame} to ${stepped.frame} frames)`);
    assert.equal(new Set(seen).size, 7, `the taps while lost put on ${JSON.stringify(seen)}`);
    assert.equal(seen[seen.length - 1], look);
    assert.equal(await contextIsLost(page), true, 'the context came back before it was restored');

    // Given back while the last sparkle flies; once it is over, the same still picture.
    await loseContext(page, 'restore');
    await waitForLogLine(page, /^web: the WebGL context was restored; everything is drawn again$/);
    assert.equal(await contextIsLost(page), false);
    await b.waitGameTime(page, SPARKLE_OVER);
    const after = PNG.sync.read(await b.canvasPng(page));
    const share = differingShare(before, after);
    assert.ok(share < MAX_DIFFERING_SHARE, `${(share * 100).toFixed(2)}% of the studio's pixels differ after the restore`);

    // And a tap still dresses her.
    const hair = await picture('hair');
    await b.tapNode(page, 'hairButton');
    await page.waitForFunction((p) => {
      const walk = (ns) => { for (const n of ns || []) { if (n.name === 'hair') return n; const i = walk(n.children); if (i) return i; } return null; };
      return walk(Module.bride.dump().scene.nodes[0].children).picture !== p;
    }, hair, { polling: 50, timeout: 5000 });
    assert.equal(hair, 'dressup_hair_01.png');
    assert.equal(await picture('hair'), 'dressup_hair_02.png');
    assert.deepEqual(webglWarningsIn(page), []);
    assert.deepEqual(errorsIn(page), []);
  });

  test('the camera tapped while the context is gone: nothing downloads, and the photo comes once it is back', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: SPARKLE_OVER });
    await b.tapNode(page, 'doneButton');
    await b.waitGameTime(page, 0.6);
    const first = page.waitForEvent('download', { timeout: 10000 });
    await b.tapNode(page, 'cameraButton');
    const expected = PNG.sync.read(fs.readFileSync(await (await first).path()));

    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    await loseContext(page, 'lose');
    await waitForLogLine(page, /^web: the WebGL context was lost/);
    await b.tapNode(page, 'cameraButton');
    await waitForLogLine(page, /^Image_Save\.png put off: there is no GL context/);
    await b.waitGameTime(page, 1);
    assert.equal(downloads.length, 0, 'a photo downloaded while there was no context');
    const host = () => b.records(page, 'host').then((r) => r.filter((c) => c.call === 'SaveImageAndroidJNI').length);
    assert.equal(await host(), 1, 'the host was asked to save before the photo was taken');

    const later = page.waitForEvent('download', { timeout: 10000 });
    await loseContext(page, 'restore');
    const photo = PNG.sync.read(fs.readFileSync(await (await later).path()));
    assert.deepEqual([photo.width, photo.height], [expected.width, expected.height]);
    const share = differingShare(photo, expected);
    assert.ok(share < MAX_DIFFERING_SHARE, `${(share * 100).toFixed(2)}% of the photo taken after the restore differs`);
    assert.equal(await host(), 2);
    assert.deepEqual(webglWarningsIn(page), []);
    assert.deepEqual(errorsIn(page), []);
  });

  test('photo after photo, the page keeps no copy of the pictures it replaced', async () => {
    const page = await session.page({ query: '' });
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    await b.tapNode(page, 'doneButton');
    await b.waitGameTime(page, 0.6);
    const cdp = await page.context().newCDPSession(page);
    // The in-memory file system's nodes alive after a collection, counted in a heap snapshot.
    const fileNodes = async () => {
      await cdp.send('HeapProfiler.collectGarbage');
      const chunks = [];
      const keep = (e) => chunks.push(e.chunk);
      cdp.on('HeapProfiler.addHeapSnapshotChunk', keep);
      await cdp.send('HeapProfiler.takeHeapSnapshot', { reportProgress: false });
      cdp.off('HeapProfiler.addHeapSnapshotChunk', keep);
      const { snapshot, nodes, strings } = JSON.parse(chunks.join(''));
      const fields = snapshot.meta.node_fields;
      const name = fields.indexOf('name');
      let count = 0;
      for (let k = 0; k < nodes.length; k += fields.length) if (strings[nodes[k + name]] === 'FSNode') ++count;
      return count;
    };
    const photos = async (n) => {
      for (let i = 0; i < n; i++) {
        await b.tapNode(page, 'cameraButton');
        await b.waitGameTime(page, 0.3);
      }
    };
    await photos(2);
    const before = await fileNodes();
    assert.ok(before > 0, 'the snapshot names no file system node: the count would prove nothing');
    await photos(6);
    const after = await fileNodes();
    assert.ok(after - before < 3, `${after - before} more file system nodes after six photos (${before} to ${after})`);
    await cdp.detach();
  });

  test('a restored context the game cannot draw on: the page says so, and the game goes on', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await loseContext(page, 'lose');
    await waitForLogLine(page, /^web: the WebGL context was lost/);
    // The restored context links no program (as a driver that came back broken would).
    await page.evaluate(() => {
      const parameter = WebGLRenderingContext.prototype.getProgramParameter;
      WebGLRenderingContext.prototype.getProgramParameter = function (program, name) {
        return name === this.LINK_STATUS ? false : parameter.call(this, program, name);
      };
    });
    await loseContext(page, 'restore');
    await page.waitForSelector('#message:not([hidden])', { timeout: 5000 });
    assert.match(await page.textContent('#message'), /could not draw again \(shader link failed\)/);
    const log = await b.records(page, 'log');
    assert.ok(log.includes('web: the WebGL context was restored, but the game cannot draw on it: shader link failed'),
      JSON.stringify(log.filter((l) => /^web: /.test(l))));
    const frames = await page.evaluate(() => Module.bride.frames());
    await page.waitForFunction((n) => Module.bride.frames() > n + 5, frames, { timeout: 5000 });
    assert.deepEqual(errorsIn(page), []);
  });
});

describe('a session recorded on the page (?record-input)', () => {
  test('plays in fixed 1/60 s frames, saves with its button, and the runner replays it to the same scene', async () => {
    const page = await session.page({ query: '?record-input' });
    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    await b.waitForFirstFrame(page);
    await page.waitForSelector('#save-recording:not([hidden])', { timeout: 5000 });

    // A short session with every kind of input: a key, taps on the title, a bride and the
    // wardrobe, a drag that leaves a button, and the tab hidden and shown.
    // The game's own pace sets the test's length: a bride answers once the carousel has
    // nearly turned in.
    await page.waitForFunction(() => Module.bride.dump().t >= 0.5, null, { polling: 20 });
    await page.keyboard.press('Enter');
    await b.toStudio(page, { carousel: 1.0, settle: 0.3 });
    await b.tapNode(page, 'hairButton');
    const from = await b.nodeCentre(page, 'dressButton');
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x - 120, from.y + 40, { steps: 4 });
    await page.mouse.up();
    await setHiddenPage(page, true);
    await page.waitForTimeout(100);
    await setHiddenPage(page, false);
    await b.waitGameTime(page, 0.3);
    const stepped = await b.dump(page);
    assert.ok(Math.abs(stepped.t - stepped.frame / 60) < 1e-6, `${stepped.frame} frames made ${stepped.t} s of game time`);

    await page.click('#save-recording');
    await page.waitForFunction(() => /^Saved /.test(document.getElementById('save-recording').textContent), null,
      { timeout: 5000 });
    const deadline = Date.now() + 10000;
    while (downloads.length < 2 && Date.now() < deadline) await page.waitForTimeout(50);
    assert.deepEqual(downloads.map((d) => d.suggestedFilename()), ['bride-recording-1.txt', 'bride-recording-1.txt.dump.json']);
    assert.equal(await page.textContent('#save-recording'), 'Saved bride-recording-1.txt');
    const script = fs.readFileSync(await downloads[0].path(), 'utf8');
    const pageDump = fs.readFileSync(await downloads[1].path(), 'utf8');
    assert.match(script, /^# screen 540x960$/m);
    for (const line of [/^keydown enter$/m, /^down [\d.]+ [\d.]+$/m, /^move /m, /^background$/m, /^foreground$/m])
      assert.match(script, line);
    assert.match(script, /\ndump bride-recording-1\.txt\.dump\.json\n# end of recording\n$/);
    assert.equal(JSON.parse(pageDump).scene.class, 'DressUpScene');

    // From the script alone: the runner takes the screen it names.
    assert.ok(RUNNER && fs.existsSync(RUNNER), `BRIDE_RUNNER must name the headless runner (got "${RUNNER}")`);
    const scriptFile = path.join(work, 'bride-recording-1.txt');
    fs.writeFileSync(scriptFile, script);
    const out = fs.mkdtempSync(path.join(work, 'replay-'));
    execFileSync(RUNNER, ['--script', scriptFile, '--out', out], { stdio: 'pipe' });
    const replayed = fs.readFileSync(path.join(out, 'bride-recording-1.txt.dump.json'), 'utf8');
    assert.ok(replayed === pageDump, `the replay ends in another scene than the page's: ${firstDifference(replayed, pageDump)}`);
    assert.deepEqual(errorsIn(page), []);
  });
});

// The finish screen or the studio, then the window changes shape under it: every button it
// shows stays inside the canvas, where a tap still works. Returns the button's box on the page.
async function boxOnPage(page, name) {
  const d = await b.dump(page);
  const node = b.findNode(d, name);
  assert.ok(node, `no node "${name}"`);
  const [l, bottom, r, top] = node.box;
  return { topLeft: await b.pagePoint(page, l, top), bottomRight: await b.pagePoint(page, r, bottom) };
}

async function assertInsideCanvas(page, name) {
  const box = await boxOnPage(page, name);
  const c = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
  });
  const inside = box.topLeft.x >= c.left - 0.5 && box.topLeft.y >= c.top - 0.5 &&
    box.bottomRight.x <= c.right + 0.5 && box.bottomRight.y <= c.bottom + 0.5;
  assert.ok(inside, `${name} at ${JSON.stringify(box)} is not inside the canvas ${JSON.stringify(c)}`);
}

// The window resized, and the game has drawn at the new size.
async function resize(page, width, height) {
  await page.setViewportSize({ width, height });
  await page.waitForFunction(([w, h]) => {
    const c = document.getElementById('canvas');
    return c.getBoundingClientRect().height === h && c.width === Math.round(c.getBoundingClientRect().width) && window.innerWidth === w;
  }, [width, height], { timeout: 5000 });
  await b.waitGameTime(page, 0.1);
}

// The canvas's pixel at a CSS point of the page, [r, g, b].
async function canvasPixel(page, png, at) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width };
  });
  const k = png.width / rect.width;
  const x = Math.min(png.width - 1, Math.max(0, Math.floor((at.x - rect.left) * k)));
  const y = Math.min(png.height - 1, Math.max(0, Math.floor((at.y - rect.top) * k)));
  const i = (y * png.width + x) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}

describe('the window changing shape during a scene', () => {
  // Narrower than the finish screen was laid out for (569 points instead of 576), then turned
  // to landscape (the canvas 3:4, 768 points wide): the scene keeps its layout, fitted whole.
  const SHAPES = [
    { name: '500 x 900', width: 500, height: 900, bar: (c) => ({ x: c.left + c.width / 2, y: c.top + 1 }) },
    { name: 'landscape 900 x 500', width: 900, height: 500, bar: (c) => ({ x: c.left + 2, y: c.top + c.height / 2 }) },
  ];

  test('on the finish screen the camera stays inside the canvas and downloads the photo', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    await b.tapNode(page, 'doneButton');
    await b.waitGameTime(page, 0.6);
    let photos = 0;
    for (const shape of SHAPES) {
      await resize(page, shape.width, shape.height);
      const d = await b.dump(page);
      assert.deepEqual(d.sceneSize, [576, 1024], `${shape.name}: the finish screen was laid out again`);
      for (const name of ['cameraButton', 'shareButton']) await assertInsideCanvas(page, name);
      // Drawn where the taps land: the button's middle is drawn, the bar beside the scene is black.
      const png = PNG.sync.read(await b.canvasPng(page));
      const c = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      assert.deepEqual(await canvasPixel(page, png, shape.bar(c)), [0, 0, 0], `${shape.name}: no bar beside the scene`);
      assert.notDeepEqual(await canvasPixel(page, png, await b.nodeCentre(page, 'cameraButton')), [0, 0, 0],
        `${shape.name}: the camera is not drawn where it is tapped`);
      const downloading = page.waitForEvent('download', { timeout: 10000 });
      await b.tapNode(page, 'cameraButton');
      const download = await downloading;
      assert.equal(download.suggestedFilename(), `bride-dress-up-${++photos}.png`);
      const photo = PNG.sync.read(fs.readFileSync(await download.path()));
      assert.deepEqual([photo.width, photo.height], [576, 1024], `${shape.name}: the photo changed size`);
    }
    // The next scene is laid out for the window as it is now.
    await b.tapNode(page, 'homeItem');
    await b.waitForScene(page, 'HelloWorld');
    const title = await b.dump(page);
    assert.deepEqual(title.sceneSize, title.visibleSize);
    assert.deepEqual(title.visibleSize, [768, 1024]);
    assert.deepEqual(errorsIn(page), []);
  });

  test('in the studio a category button stays inside the canvas and dresses her', async () => {
    const page = await session.page();
    await b.waitForFirstFrame(page);
    await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
    const hair = async () => b.findNode(await b.dump(page), 'hair').picture;
    const pictures = [await hair()];
    for (const shape of SHAPES) {
      await resize(page, shape.width, shape.height);
      for (const name of ['hairButton', 'dressButton', 'doneButton', 'downButton']) await assertInsideCanvas(page, name);
      await b.tapNode(page, 'hairButton');
      await page.waitForFunction((p) => {
        const walk = (ns) => { for (const n of ns || []) { if (n.name === 'hair') return n; const i = walk(n.children); if (i) return i; } return null; };
        return walk(Module.bride.dump().scene.nodes[0].children).picture !== p;
      }, pictures[pictures.length - 1], { polling: 50, timeout: 5000 });
      pictures.push(await hair());
    }
    assert.deepEqual(pictures, ['dressup_hair_01.png', 'dressup_hair_02.png', 'dressup_hair_03.png']);
    assert.deepEqual(errorsIn(page), []);
  });
});

// Until `predicate` (run in the page, and awaited there) holds.
async function until(page, predicate, arg, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > deadline) throw new Error(`not so within ${timeout} ms: ${predicate}`);
    await new Promise((resolve) => setTimeout(resolve, 2000));
  }
}

describe('the page as an app: installed, offline, updated', () => {
  let server;
  let profile;
  let page;
  let firstVersion;
  const versionOf = (dir) => /<meta name="bride-version" content="([0-9a-f]+)">/.exec(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'))[1];
  const pageVersion = () => page.evaluate(() => document.querySelector('meta[name=bride-version]').content);
  // What the worker keeps: cache name -> { url path: bytes }.
  const cached = () => page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const body = new Uint8Array(await (await cache.match(request)).arrayBuffer());
        out[name][new URL(request.url).pathname] = body.length + ':' +
          Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', body))).map((x) => x.toString(16).padStart(2, '0')).join('');
      }
    }
    return out;
  });
  const onDisk = (dir, name) => {
    const bytes = fs.readFileSync(path.join(dir, name));
    return bytes.length + ':' + require('node:crypto').createHash('sha256').update(bytes).digest('hex');
  };
  // The worker's own files and its screen class's packages (a 540 x 960 window: phone).
  const precacheOf = (dir, screenClass = 'phone') => {
    const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
    const packages = JSON.parse(/const CLASS_PACKAGES = (\{[^}]*\});/.exec(worker)[1]);
    return JSON.parse(/const PRECACHE = (\[[^\]]*\]);/.exec(worker)[1]).concat(packages[screenClass]);
  };

  before(async () => {
    server = await require('../../tools/web/serve').serve(PAGE_DIR);
    profile = await b.openProfile(server);
    page = profile.page;
  });
  after(async () => {
    if (profile) await profile.close();
    if (server) await server.close();
  });

  test('the manifest is served and linked, Chromium finds nothing against installing, and the worker is active after the first load', async () => {
    await page.goto(server.url);
    await b.waitForFirstFrame(page);
    firstVersion = versionOf(PAGE_DIR);
    assert.equal(await pageVersion(), firstVersion);
    assert.ok(page.messages.some((m) => m.text === `Bride Dress Up, build ${firstVersion}`), 'the console names no build');

    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const response = await page.request.get(href);
    assert.equal(response.status(), 200);
    assert.equal(response.headers()['content-type'], 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.name, 'Bride Dress Up');
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
    assert.equal(manifest.orientation, 'portrait');
    const icons = [];
    for (const icon of manifest.icons) {
      const png = PNG.sync.read(await (await page.request.get(new URL(icon.src, href).href)).body());
      icons.push(`${png.width}x${png.height} ${icon.purpose}`);
      assert.equal(icon.sizes, `${png.width}x${png.height}`, `${icon.src} is not the size it says`);
    }
    assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);

    await until(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!registration && !!registration.active && registration.active.state === 'activated' &&
        navigator.serviceWorker.controller !== null;
    });
    const cdp = await page.context().newCDPSession(page);
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await cdp.detach();
    // Everything a visit needs is kept, byte for byte as served.
    const kept = await cached();
    assert.deepEqual(Object.keys(kept), [`bride-${firstVersion}`]);
    assert.deepEqual(Object.keys(kept[`bride-${firstVersion}`]).sort(), precacheOf(PAGE_DIR).map((n) => '/' + n).sort());
    for (const [url, sum] of Object.entries(kept[`bride-${firstVersion}`])) assert.equal(sum, onDisk(PAGE_DIR, url.slice(1)), url);
    assert.deepEqual(errorsIn(page), []);
  });

  test('offline, a reload plays the title, a bride, the studio and downloads a photo', async () => {
    assert.ok(firstVersion, 'the first visit did not happen');
    const asked = server.requests().length;
    await page.context().setOffline(true);
    try {
      await page.reload();
      await b.waitForFirstFrame(page);
      assert.equal(await pageVersion(), firstVersion);
      await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
      await b.tapNode(page, 'hairButton');
      await b.waitGameTime(page, 0.3);
      await b.tapNode(page, 'doneButton');
      await b.waitGameTime(page, 0.6);
      const downloading = page.waitForEvent('download', { timeout: 10000 });
      await b.tapNode(page, 'cameraButton');
      const photo = PNG.sync.read(fs.readFileSync(await (await downloading).path()));
      assert.deepEqual([photo.width, photo.height], [576, 1024]);
      assert.deepEqual(server.requests().slice(asked), [], 'the offline page reached the server');
    } finally {
      await page.context().setOffline(false);
    }
  });

  // Chromium starts a registration's update check only when the controlled page's thread
  // has room between frames: while the game draws (here on SwiftShader, several ms a
  // frame) update() stays pending and sw.js is never asked for; once the page is hidden
  // and the game pauses, the check runs within a few seconds. So the player leaves the
  // page after the new build shows, as a player putting the phone away does.
  // A real second build: the same game with a changed script, packed as the build packs.
  let second;
  let secondVersion;
  const packSecondBuild = () => {
    if (second) return;
    const built = fs.mkdtempSync(path.join(work, 'built-'));
    for (const name of ['bride.js', 'bride.wasm']) fs.copyFileSync(path.join(LINK_DIR, name), path.join(built, name));
    fs.appendFileSync(path.join(built, 'bride.js'), '\n// the second build\n');
    const favicon = fs.readdirSync(PAGE_DIR).find((n) => /^favicon\./.test(n));
    second = fs.mkdtempSync(path.join(work, 'page-'));
    execFileSync(process.execPath, [PACKER, '--built', built, '--assets', STAGED_ASSETS, '--shell', SHELL,
      '--favicon', path.join(PAGE_DIR, favicon), '--out', second]);
    secondVersion = versionOf(second);
    assert.notEqual(secondVersion, firstVersion);
  };
  const workerSettled = () => page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!reg && !reg.installing && !reg.waiting && !!reg.active && reg.active.state === 'activated' &&
      navigator.serviceWorker.controller === reg.active;
  });

  test('half a deploy (the new page up, its script not yet): the kept build plays, whole, and nothing of the new one is kept', async () => {
    assert.ok(firstVersion, 'the first visit did not happen');
    packSecondBuild();
    const half = fs.mkdtempSync(path.join(work, 'half-'));
    const script = precacheOf(second).find((n) => /^bride\.[0-9a-f]+\.js$/.test(n));
    fs.cpSync(second, half, { recursive: true, filter: (from) => !path.basename(from).startsWith(script) });
    server.setRoot(half);
    const askedBefore = server.requests().length;
    try {
      await page.goto(server.url);
      await b.waitForFirstFrame(page);
      assert.equal(await pageVersion(), firstVersion);
      await b.toStudio(page, { carousel: 2.5, settle: 0.5 });
      // The player leaves: the browser checks for a new worker, whose install meets the
      // missing script and fails.
      await setHiddenPage(page, true);
      const asked = () => server.requests().slice(askedBefore).map((r) => `${r.path} ${r.status}`);
      const deadline = Date.now() + 60000;
      while (!asked().includes(`/${script} 404`)) {
        if (Date.now() > deadline) throw new Error(`the new worker never asked for ${script}: ${JSON.stringify(asked())}`);
        await new Promise((resolve) => setTimeout(resolve, 250));
      }
      await until(page, async () => !(await navigator.serviceWorker.getRegistration()).installing, null, 30000);
      await setHiddenPage(page, false);
      assert.deepEqual(Object.keys(await cached()), [`bride-${firstVersion}`]);
      assert.equal(await workerSettled(), true, 'the kept build\'s worker does not control the page');
      // A new visit still gets the whole kept build.
      await page.reload();
      await b.waitForFirstFrame(page);
      assert.equal(await pageVersion(), firstVersion);
      assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true,
        'the page shows a message over the game');
    } finally {
      server.setRoot(PAGE_DIR);
    }
    assert.deepEqual(errorsIn(page).filter((m) => !/404/.test(m.text)), []);
  });

  // Chromium starts a registration's update check only when the controlled page's thread
  // has room between frames: while the game draws (here on SwiftShader, several ms a
  // frame) update() stays pending and sw.js is never asked for; once the page is hidden
  // and the game pauses, the check runs within a few seconds. So the player leaves the
  // page after the new build shows, as a player putting the phone away does.
  test('the whole second build is kept while the first plays, and the next visit plays it', async () => {
    assert.ok(firstVersion, 'the first visit did not happen');
    packSecondBuild();
    server.setRoot(second);
    const askedBefore = server.requests().length;

    await page.goto(server.url);
    await b.waitForFirstFrame(page);
    assert.equal(await pageVersion(), firstVersion, 'a visit showed a build before it was kept whole');
    // The player leaves; the new worker keeps every file of the second build and takes over,
    // with no help from the test (the check is the page's or the browser's own on this visit).
    await setHiddenPage(page, true);
    await until(page, (v) => caches.keys().then((keys) => keys.includes('bride-' + v)), secondVersion, 30000)
      .catch((e) => { throw new Error(`${e.message}\n${JSON.stringify(server.requests().slice(askedBefore).map((r) => r.path))}`); });
    await until(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !reg.installing && !reg.waiting && reg.active.state === 'activated';
    }, null, 30000);
    await setHiddenPage(page, false);
    assert.equal(await workerSettled(), true, 'the new worker does not control the page');
    const all = await cached();
    // The first build stays beside it for a page of it still open; a third build drops it.
    assert.deepEqual(Object.keys(all), [`bride-${firstVersion}`, `bride-${secondVersion}`]);
    const kept = all[`bride-${secondVersion}`];
    assert.deepEqual(Object.keys(kept).sort(), precacheOf(second).map((n) => '/' + n).sort());
    for (const [url, sum] of Object.entries(kept)) assert.equal(sum, onDisk(second, url.slice(1)), url);
    const firstOnly = precacheOf(PAGE_DIR).filter((n) => !precacheOf(second).includes(n));
    assert.ok(firstOnly.some((n) => /^bride\..*\.js$/.test(n)), 'the second build kept the first one\'s script name');
    const workerVersion = await page.evaluate(() => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data);
      navigator.serviceWorker.controller.postMessage('version', [channel.port2]);
    }));
    assert.equal(workerVersion, secondVersion);

    // The next visit plays the second build, and so does one with no network.
    await page.reload();
    await b.waitForFirstFrame(page);
    assert.equal(await pageVersion(), secondVersion);
    assert.ok(page.messages.some((m) => m.text === `Bride Dress Up, build ${secondVersion}`), 'the console names no new build');
    await page.context().setOffline(true);
    try {
      await page.reload();
      await b.waitForFirstFrame(page);
      assert.equal(await pageVersion(), secondVersion);
    } finally {
      await page.context().setOffline(false);
      server.setRoot(PAGE_DIR);
    }
    assert.deepEqual(errorsIn(page).filter((m) => !/404/.test(m.text)), []);
  });
});

describe('a phone\'s browser', () => {
  test('the first tap asks for full screen and still reaches the game; a mouse never does', async () => {
    const context = await session.browser.newContext({
      viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    try {
      const page = await context.newPage();
      page.messages = [];
      page.on('pageerror', (e) => page.messages.push({ type: 'pageerror', text: String(e) }));
      await page.goto(session.server.url + 'index.html?record');
      await b.waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => document.fullscreenElement), null);
      await b.tapNode(page, 'playButton', { touch: true });
      await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
      await b.waitForScene(page, 'Select_Charactor');
      assert.deepEqual(errorsIn(page), []);
    } finally {
      await context.close();
    }
    const desktop = await session.page();
    await b.waitForFirstFrame(desktop);
    await b.tapNode(desktop, 'playButton');
    await b.waitForScene(desktop, 'Select_Charactor');
    assert.equal(await desktop.evaluate(() => document.fullscreenElement), null);
  });
});

// A copy of the built page whose assets have a folder for each screen class but the
// tablet's (which is the base): each holds a small picture under a base picture's name and
// a file that names the class.
function pageWithClassFolders() {
  const assets = fs.mkdtempSync(path.join(work, 'assets-'));
  fs.cpSync(STAGED_ASSETS, assets, { recursive: true });
  for (const folder of ['screen-tall', 'screen-phone']) {
    fs.rmSync(path.join(assets, folder), { recursive: true, force: true });
    fs.mkdirSync(path.join(assets, folder));
    fs.copyFileSync(path.join(STAGED_ASSETS, 'sparkle_dot.png'), path.join(assets, folder, 'sparkle_dot.png'));
    fs.writeFileSync(path.join(assets, folder, 'class.txt'), folder + '\n');
  }
  const out = fs.mkdtempSync(path.join(work, 'page-classes-'));
  const favicon = fs.readdirSync(PAGE_DIR).find((n) => /^favicon\./.test(n));
  execFileSync(process.execPath, [PACKER, '--built', LINK_DIR, '--assets', assets, '--shell', SHELL,
    '--favicon', path.join(PAGE_DIR, favicon), '--out', out]);
  return out;
}

describe('the screen class: the page takes the one its canvas\'s shape falls in, and only its files', () => {
  // Width ratio k = 4/3 x canvas width / height; the canvas is as tall as the window and at
  // most 3:4 wide. The bounds come from the build's table (0.69 and 0.90 today).
  const CASES = [
    { name: 'a 20:9 phone', viewport: [432, 960], screenClass: 'tall', folder: 'screen-tall' },
    { name: 'a 16:9 phone', viewport: [540, 960], screenClass: 'phone', folder: 'screen-phone' },
    { name: 'a 4:3 tablet', viewport: [768, 1024], screenClass: 'tablet', folder: null },
    { name: 'a wide desktop window (the canvas at 3:4)', viewport: [1280, 720], screenClass: 'tablet', folder: null },
    { name: 'a 16:9 phone held sideways (its upright shape)', viewport: [960, 540], touch: true, screenClass: 'phone', folder: 'screen-phone' },
  ];
  let server;
  let dir;
  before(async () => {
    dir = pageWithClassFolders();
    server = await require('../../tools/web/serve').serve(dir);
  });
  after(async () => { if (server) await server.close(); });

  test('the build reads the classes from the asset folder\'s table', () => {
    const table = fs.readFileSync(path.join(STAGED_ASSETS, 'screen-classes.txt'), 'utf8').split('\n')
      .filter((l) => l.trim() && !l.startsWith('#')).map((l) => l.trim().split(/\s+/).slice(0, 4))
      .map(([name, folder, from, to]) => [name, folder, from === '-' ? null : Number(from), to === '-' ? null : Number(to)]);
    assert.deepEqual(pageClasses(dir).map((c) => [c.name, c.folder, c.from, c.to]), table);
  });

  for (const c of CASES) {
    test(`${c.name} (${c.viewport.join('x')}) takes ${c.screenClass}, and fetches and holds no other class's files`, async () => {
      const context = await session.browser.newContext({
        viewport: { width: c.viewport[0], height: c.viewport[1] }, hasTouch: !!c.touch, isMobile: !!c.touch,
      });
      try {
        const page = await context.newPage();
        const asked = server.requests().length;
        await page.goto(server.url + 'index.html?record');
        await b.waitForFirstFrame(page);
        await page.evaluate(() => Module.bridePictures.settled());
        assert.equal(await page.evaluate(() => Module.brideScreenClass), c.screenClass);
        const own = pageClasses(dir).find((x) => x.name === c.screenClass);
        const packages = new Set(pageClasses(dir).flatMap((x) => [x.title.name, x.rest.name]));
        const fetched = server.requests().slice(asked).map((r) => r.path.replace(/^\//, '')).filter((n) => packages.has(n));
        assert.deepEqual([...new Set(fetched)].sort(), [own.title.name, own.rest.name].sort());
        const folders = await page.evaluate(() => Module.FS.readdir('/assets').filter((n) => n.startsWith('screen-') && Module.FS.isDir(Module.FS.stat('/assets/' + n).mode)));
        assert.deepEqual(folders, c.folder ? [c.folder] : []);
        if (c.folder) {
          assert.equal(await page.evaluate((f) => Module.FS.readFile(`/assets/${f}/class.txt`, { encoding: 'utf8' }), c.folder), c.folder + '\n');
        }
      } finally {
        await context.close();
      }
    });
  }
});

describe('a phone held sideways', () => {
  const CASES = [
    { name: 'a touch screen in landscape', viewport: [915, 412], touch: true, upright: true },
    { name: 'a touch screen upright', viewport: [412, 915], touch: true, upright: false },
    { name: 'a desktop window wider than tall', viewport: [1280, 720], touch: false, upright: false },
  ];
  for (const c of CASES) {
    test(`${c.name}: ${c.upright ? 'the "turn your phone upright" picture covers the game' : 'the game\'s canvas, no picture'}`, async () => {
      const context = await session.browser.newContext({
        viewport: { width: c.viewport[0], height: c.viewport[1] }, hasTouch: c.touch, isMobile: c.touch,
      });
      try {
        const page = await context.newPage();
        await page.goto(session.server.url + 'index.html?record');
        await b.waitForFirstFrame(page);
        const seen = await page.evaluate(() => {
          const r = document.getElementById('upright').getBoundingClientRect();
          const canvas = document.getElementById('canvas').getBoundingClientRect();
          const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
          return { shown: r.width > 0, covers: r.width === innerWidth && r.height === innerHeight,
            onTop: top && top.closest('#upright') !== null, text: document.getElementById('upright').innerText.trim(),
            canvas: [Math.round(canvas.width), Math.round(canvas.height)] };
        });
        if (c.upright) {
          assert.deepEqual([seen.shown, seen.covers, seen.onTop], [true, true, true]);
          assert.equal(seen.text, 'Turn your phone upright');
        } else {
          assert.equal(seen.shown, false);
          // As today: as tall as the window, at most 3:4 wide.
          assert.deepEqual(seen.canvas, [Math.min(c.viewport[0], Math.round(c.viewport[1] * 0.75)), c.viewport[1]]);
        }
      } finally {
        await context.close();
      }
    });
  }
});

describe('the page when its files do not come', () => {
  // Each a copy of the page with one file gone or cut to half; that file's compressed
  // forms are left out, so the damaged file itself is what the server sends.
  const CASES = [
    { name: 'the title\'s data missing', file: /^bride-title\..*\.data$/, cut: null, says: /data/ },
    { name: 'the title\'s data cut short', file: /^bride-title\..*\.data$/, cut: 0.5, says: /\.data is cut short/ },
    { name: 'bride.wasm missing', file: /^bride\..*\.wasm$/, cut: null, says: /\.wasm could not be fetched/ },
    { name: 'bride.wasm cut short', file: /^bride\..*\.wasm$/, cut: 0.5, says: /\.wasm is damaged/ },
    { name: 'bride.js missing', file: /^bride\..*\.js$/, cut: null, says: /\.js could not be fetched/ },
    { name: 'bride.js cut short', file: /^bride\..*\.js$/, cut: 0.5, says: /script failed/ },
  ];
  for (const c of CASES) {
    test(`${c.name}: the page says so in place of the loading bar within a few seconds`, async () => {
      const dir = fs.mkdtempSync(path.join(work, 'broken-'));
      for (const name of fs.readdirSync(PAGE_DIR)) {
        const from = path.join(PAGE_DIR, name);
        if (!fs.statSync(from).isFile()) continue;
        const form = /\.(br|gz)$/.test(name);
        if (!c.file.test(form ? name.slice(0, -3) : name)) fs.copyFileSync(from, path.join(dir, name));
        else if (c.cut && !form) fs.writeFileSync(path.join(dir, name), fs.readFileSync(from).subarray(0, Math.floor(fs.statSync(from).size * c.cut)));
      }
      const server = await require('../../tools/web/serve').serve(dir);
      const context = await session.browser.newContext({ viewport: { width: 540, height: 960 } });
      try {
        const page = await context.newPage();
        await page.goto(server.url + 'index.html');
        await page.waitForSelector('#message:not([hidden])', { timeout: 5000 });
        assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
        assert.match(await page.textContent('#message-title'), /did not load/);
        assert.match(await page.textContent('#message-text'), c.says);
      } finally {
        await context.close();
        await server.close();
      }
    });
  }

  test('the rest\'s data missing: the title plays, and a tap on play says so in place of the loading bar', async () => {
    const rest = pageClasses().find((c) => c.name === 'phone').rest.name;
    const page = await session.page({
      beforeLoad: (p) => p.route((url) => url.pathname.endsWith('/' + rest), (route) => route.fulfill({ status: 404, body: '' })),
    });
    try {
      await b.waitForFirstFrame(page);
      assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true, 'the title did not play');
      await b.tapNode(page, 'playButton');
      await page.waitForSelector('#message:not([hidden])', { timeout: 5000 });
      assert.match(await page.textContent('#message-title'), /did not load/);
      assert.match(await page.textContent('#message-text'), /bride-rest\.[0-9a-f]+\.data could not be fetched \(HTTP 404\)/);
      assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true);
    } finally {
      await page.context().close();
    }
  });
});
