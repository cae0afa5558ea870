// The web page's targets, measured in Debian's headless Chromium with the page served from
// 127.0.0.1 (tools/web/measure runs this):
//   - everything the page downloads (html, js, wasm, data, icon), counted as the server sends
//     it (compressed where the browser takes it), and what that is uncompressed;
//   - navigation to the first drawn frame, over fresh page loads (no cache);
//   - the same on a phone's line, with Chromium's throttling (150 ms round trip, 1.6 Mbps
//     down, 750 kbps up, the CPU 4x slower: Lighthouse's mobile preset), at 412 x 915;
//   - the bytes of a first visit for each screen class (a window of that class's shape);
//   - the WebGL calls a second on the title (which keeps animating) and on a still studio,
//     counted by wrapping every method of the WebGL contexts before the page's scripts run;
//   - the JS heap (after a garbage collection) and the wasm memory after 10 s of play and
//     after --minutes of play, the game played round after round as a person would: title,
//     a bride, taps on every wardrobe button of both pages, done, camera, share, home.
// It prints the figures and each target's verdict, and exits non-zero if one is missed.
//   node tests/web/measure.js PAGE_DIR [--minutes N] [--loads N]
'use strict';

const b = require('./browser');

const TARGET_BYTES = 3.0e6;
const TARGET_FIRST_FRAME_MS = 2000;
const TARGET_SLOW_FIRST_FRAME_MS = 3000;
// Lighthouse's mobile throttling, as Chromium's DevTools protocol takes it.
// A long session's JS heap, from its first minute on (a leak of a few KB a minute shows here).
const TARGET_JS_HEAP_GROWTH = 0.02;
const SLOW_LINE = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 };
const SLOW_CPU = 4;
const TARGET_MEMORY_GROWTH = 4 * 1024 * 1024;
const TARGET_STILL_GL_CALLS = 0;  // a second, on a still studio
const GL_SECONDS = 5;
const WARDROBE = ['hairButton', 'dressButton', 'cotButton', 'necklaceButton', 'braceletButton', 'bagButton',
  'earringButton', 'specsButton', 'bottomButton', 'soxButton', 'shoesButton'];

function parseArgs(argv) {
  const args = { page: argv[0], minutes: 1, loads: 5 };
  for (let i = 1; i < argv.length; i++) {
    if (argv[i] === '--minutes') args.minutes = Number(argv[++i]);
    else if (argv[i] === '--loads') args.loads = Number(argv[++i]);
    else throw new Error(`unknown argument ${argv[i]}`);
  }
  if (!args.page || !(args.minutes > 0) || !(args.loads > 0)) {
    throw new Error('usage: measure.js PAGE_DIR [--minutes N] [--loads N]');
  }
  return args;
}

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const mib = (bytes) => (bytes / (1024 * 1024)).toFixed(1) + ' MiB';

async function memory(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => Module.bride.wasmMemory());
  return { js: heap.usedSize, wasm, total: heap.usedSize + wasm };
}

// A node is on stage when its box lies within the visible width (off-stage ones sit far out).
async function onStage(page, name) {
  const d = await b.dump(page);
  const n = b.findNode(d, name);
  return n && n.box[2] > 0 && n.box[0] < d.visibleSize[0];
}

async function tapIfOnStage(page, name, settle = 0.3) {
  if (!(await onStage(page, name))) return false;
  await b.tapNode(page, name);
  await b.waitGameTime(page, settle);
  return true;
}

// One round of the whole game, back to the title.
async function playRound(page) {
  await b.waitForScene(page, 'HelloWorld');
  await b.toStudio(page, { carousel: 2.3, settle: 0.3 });
  for (const arrow of ['downButton', 'upButton']) {
    for (const name of WARDROBE) await tapIfOnStage(page, name, 0.2);
    await tapIfOnStage(page, arrow, 1.0);
  }
  await b.tapNode(page, 'doneButton');
  await b.waitGameTime(page, 0.5);
  await b.tapNode(page, 'cameraButton');
  await b.waitGameTime(page, 0.5);
  await b.tapNode(page, 'shareButton');
  await b.waitGameTime(page, 0.5);
  await b.tapNode(page, 'homeItem');
}

// In the page, before its scripts: every call of a WebGL context counts in __brideGlCalls.
function countGlCalls() {
  window.__brideGlCalls = 0;
  for (const kind of ['WebGLRenderingContext', 'WebGL2RenderingContext']) {
    const proto = window[kind] && window[kind].prototype;
    if (!proto) continue;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (name === 'constructor' || !d || typeof d.value !== 'function') continue;
      const real = d.value;
      proto[name] = function (...args) {
        window.__brideGlCalls++;
        return real.apply(this, args);
      };
    }
  }
}

// GL calls, frames stepped and frames drawn a second, over `seconds` of wall time.
async function glCallsASecond(page, seconds) {
  const read = () => page.evaluate(() => ({
    calls: window.__brideGlCalls, frames: Module.bride.frames(), drawn: Module.bride.dump().frames_drawn,
    at: performance.now(),
  }));
  const a = await read();
  await page.waitForTimeout(seconds * 1000);
  const b2 = await read();
  const perSecond = (k) => (b2[k] - a[k]) / ((b2.at - a.at) / 1000);
  return { calls: perSecond('calls'), frames: perSecond('frames'), drawn: perSecond('drawn') };
}

// Navigation to the first frame on the slow line and CPU, in ms (a fresh context: no cache).
async function slowFirstFrame(session) {
  const page = await session.page({ width: 412, height: 915, query: '', beforeLoad: async (p) => {
    const cdp = await p.context().newCDPSession(p);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOW_CPU });
  } });
  await b.waitForFirstFrame(page, 60000);
  const at = await page.evaluate(() => Module.brideFirstFrameAt);
  await page.context().close();
  return at;
}

// What a first visit downloads, as sent, in a window of each screen class's shape.
async function bytesPerClass(session) {
  const shapes = [['tall', 432, 960], ['phone', 540, 960], ['tablet', 720, 960]];
  const out = [];
  for (const [expected, width, height] of shapes) {
    const before = session.server.bytesSent();
    const page = await session.page({ width, height, query: '' });
    await b.waitForFirstFrame(page);
    await page.evaluate(() => Module.bridePictures.settled());
    await page.waitForTimeout(1000);
    out.push({ expected, width, height, got: await page.evaluate(() => Module.brideScreenClass),
      bytes: session.server.bytesSent() - before });
    await page.context().close();
  }
  return out;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const session = await b.openBrowser(args.page, { flags: ['--enable-precise-memory-info'] });
  const verdicts = [];
  const verdict = (what, ok) => verdicts.push({ what, ok });
  try {
    // Downloads and the first frame, over fresh loads. The bytes are those of the first
    // load: later ones in the same browser fetch the icon again for Chrome's own icon
    // service, which a person opening the page once never sees.
    const times = [];
    let bytes = 0;
    let files = [];
    for (let i = 0; i < args.loads; i++) {
      const before = session.server.bytesSent();
      const seen = session.server.requests().length;
      const page = await session.page({ query: '' });
      await b.waitForFirstFrame(page);
      times.push(await page.evaluate(() => Module.brideFirstFrameAt));
      await page.waitForTimeout(1000);  // anything fetched late is counted too
      if (i === 0) {
        bytes = session.server.bytesSent() - before;
        files = session.server.requests().slice(seen);
      }
      await page.context().close();
    }
    console.log('Downloaded by one page load (as sent; the file itself):');
    let plain = 0;
    for (const f of files) {
      const size = f.status === 200 ? f.size : 0;
      plain += size;
      console.log(`  ${f.path.padEnd(40)} ${String(f.bytes).padStart(9)} bytes ${(f.encoding || 'as it is').padEnd(9)} ` +
        `${String(size).padStart(9)}`);
    }
    console.log(`  ${'total'.padEnd(40)} ${String(bytes).padStart(9)} bytes (${mb(bytes)}; target <= ${mb(TARGET_BYTES)}); ` +
      `uncompressed ${plain} bytes (${mb(plain)})`);
    verdict('download size', bytes <= TARGET_BYTES);
    times.sort((x, y) => x - y);
    const median = times[Math.floor(times.length / 2)];
    console.log(`Navigation to first drawn frame over ${times.length} loads: median ${median.toFixed(0)} ms, ` +
      `slowest ${times[times.length - 1].toFixed(0)} ms (target <= ${TARGET_FIRST_FRAME_MS} ms)`);
    verdict('first frame', times[times.length - 1] <= TARGET_FIRST_FRAME_MS);

    const slow = [];
    for (let i = 0; i < Math.min(args.loads, 3); i++) slow.push(await slowFirstFrame(session));
    slow.sort((x, y) => x - y);
    console.log(`On a phone's line (150 ms RTT, 1.6 Mbps, CPU ${SLOW_CPU}x slower), navigation to first drawn frame over ` +
      `${slow.length} loads: median ${slow[Math.floor(slow.length / 2)].toFixed(0)} ms, slowest ` +
      `${slow[slow.length - 1].toFixed(0)} ms (target <= ${TARGET_SLOW_FIRST_FRAME_MS} ms)`);
    verdict('first frame on a phone\'s line', slow[slow.length - 1] <= TARGET_SLOW_FIRST_FRAME_MS);

    console.log('A first visit, everything it downloads once the game has all its pictures (as sent):');
    for (const c of await bytesPerClass(session)) {
      console.log(`  ${(c.width + 'x' + c.height).padEnd(9)} class ${c.got.padEnd(7)} ${String(c.bytes).padStart(9)} bytes ` +
        `(${mb(c.bytes)}; target <= ${mb(TARGET_BYTES)})`);
      verdict(`class ${c.expected} at ${c.width}x${c.height}: one class, its bytes`, c.got === c.expected && c.bytes <= TARGET_BYTES);
    }

    // GL calls a second: the title, then the studio once its first frames are over.
    {
      const page = await session.page({ beforeLoad: (p) => p.addInitScript(countGlCalls) });
      await b.waitForFirstFrame(page);
      await b.waitGameTime(page, 1.0);
      const title = await glCallsASecond(page, GL_SECONDS);
      await b.toStudio(page, { carousel: 2.3, settle: 1.5 });
      const studio = await glCallsASecond(page, GL_SECONDS);
      const line = (what, m) => console.log(`  ${what.padEnd(13)} ${m.calls.toFixed(0).padStart(6)} GL calls a second ` +
        `(${m.frames.toFixed(0)} frames stepped, ${m.drawn.toFixed(0)} drawn a second)`);
      console.log(`WebGL calls over ${GL_SECONDS} s each:`);
      line('title', title);
      line('still studio', studio);
      verdict(`still studio at most ${TARGET_STILL_GL_CALLS} GL calls a second`, studio.calls <= TARGET_STILL_GL_CALLS);
      await page.context().close();
    }

    // Memory over a long play.
    const page = await session.page({ query: '' });
    page.on('download', (d) => d.delete().catch(() => {}));
    const cdp = await page.context().newCDPSession(page);
    await b.waitForFirstFrame(page);
    const started = Date.now();
    const end = started + args.minutes * 60000;
    let early = null;
    let minuteOne = null;
    let rounds = 0;
    while (Date.now() < end) {
      await playRound(page);
      rounds++;
      if (!early && Date.now() - started >= 10000) {
        early = await memory(page, cdp);
        console.log(`After ${((Date.now() - started) / 1000).toFixed(0)} s of play: JS heap ${mib(early.js)}, ` +
          `wasm memory ${mib(early.wasm)}`);
      }
      // By the first minute the page's code is compiled and its pictures are in: what the
      // JS heap does after that is what a long session does to it.
      if (!minuteOne && Date.now() - started >= 60000 && args.minutes > 1) {
        minuteOne = await memory(page, cdp);
        console.log(`After ${((Date.now() - started) / 1000).toFixed(0)} s of play: JS heap ${mib(minuteOne.js)}`);
      }
    }
    const late = await memory(page, cdp);
    if (!early) early = late;
    if (minuteOne) {
      const share = (late.js - minuteOne.js) / minuteOne.js;
      console.log(`JS heap from the first minute to the end: ${mib(minuteOne.js)} to ${mib(late.js)} ` +
        `(${(share * 100).toFixed(1)} %, target <= ${(TARGET_JS_HEAP_GROWTH * 100).toFixed(0)} %)`);
      verdict('JS heap growth from the first minute', share <= TARGET_JS_HEAP_GROWTH);
    }
    const growth = late.total - early.total;
    console.log(`After ${((Date.now() - started) / 60000).toFixed(1)} min (${rounds} rounds of the game): ` +
      `JS heap ${mib(late.js)}, wasm memory ${mib(late.wasm)}; ` +
      `grew ${mib(growth)} (target <= ${mib(TARGET_MEMORY_GROWTH)})`);
    verdict('memory growth', growth <= TARGET_MEMORY_GROWTH);
    const errors = page.messages.filter((m) => m.type === 'error' || m.type === 'pageerror');
    if (errors.length) console.log('Console errors:\n  ' + errors.map((m) => m.text).join('\n  '));
    verdict('no console error', errors.length === 0);
  } finally {
    await session.close();
  }
  for (const v of verdicts) console.log(`${v.ok ? 'met   ' : 'MISSED'} ${v.what}`);
  return verdicts.every((v) => v.ok) ? 0 : 1;
}

if (require.main === module) {
  main().then((code) => process.exit(code), (e) => {
    console.error(e && e.stack ? e.stack : String(e));
    process.exit(2);
  });
}

module.exports = { playRound };
