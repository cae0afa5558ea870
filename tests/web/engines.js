// The page in the browser engines a phone has besides Chromium: WebKit (every browser on an
// iPhone; here WebKitGTK's MiniBrowser through WebKitWebDriver, classic WebDriver over HTTP)
// and Gecko (Firefox ESR through puppeteer-core over WebDriver BiDi, headed: its headless
// mode has no WebGL here). Both want a display: the caller runs them under Xvfb.
// Each driver offers the few calls the helpers of browser.js make, with playwright's
// signatures, so the same helpers play the game in every engine:
//   goto(url), evaluate(fn, arg), waitForFunction(fn, arg, {timeout, polling}),
//   mouse.click(x, y, {delay}), errors() (page errors and console errors seen), close().
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');

const MINIBROWSER_CANDIDATES = [
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
  '/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser',
];

function firstExisting(paths, what) {
  const found = paths.find((p) => fs.existsSync(p));
  if (!found) throw new Error(`${what} is not installed (looked at ${paths.join(', ')})`);
  return found;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Collects errors inside the page, where a classic WebDriver cannot listen: uncaught
// errors, unhandled rejections and console.error, from the moment it is installed.
const INSTALL_ERROR_HOOKS = () => {
  if (window.__brideErrors) return;
  window.__brideErrors = [];
  window.addEventListener('error', (e) => window.__brideErrors.push('pageerror: ' + (e.message || e.type)));
  window.addEventListener('unhandledrejection', (e) => window.__brideErrors.push('unhandledrejection: ' + e.reason));
  const original = console.error;
  console.error = function (...args) {
    window.__brideErrors.push('console.error: ' + args.join(' '));
    return original.apply(this, args);
  };
};

async function poll(evaluate, fn, arg, { timeout = 20000, polling = 50 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`waitForFunction: not so within ${timeout} ms: ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, polling));
  }
}

// WebKit through its WebDriver: a session on a MiniBrowser of its own, spoken to in JSON.
async function openWebKit({ width = 540, height = 960 } = {}) {
  const binary = firstExisting(MINIBROWSER_CANDIDATES, 'WebKitGTK\'s MiniBrowser (Debian: webkit2gtk-driver)');
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'] });
  let driverLog = '';
  driver.stderr.on('data', (d) => { driverLog = (driverLog + d).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, {
      method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await response.json();
    if (!response.ok || (json.value && json.value.error)) {
      throw new Error(`WebDriver ${method} ${route}: ${JSON.stringify(json.value).slice(0, 500)}\n${driverLog}`);
    }
    return json.value;
  };
  let session;
  for (let attempt = 0; ; ++attempt) {
    try {
      session = await call('POST', '/session', {
        capabilities: { alwaysMatch: { browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
      });
      break;
    } catch (e) {
      // The driver takes a moment to listen.
      if (attempt >= 50 || !/ECONNREFUSED|fetch failed/.test(String(e) + String(e.cause))) throw e;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const s = `/session/${session.sessionId}`;
  await call('POST', `${s}/window/rect`, { width, height });

  const evaluate = async (fn, arg) => {
    const result = await call('POST', `${s}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn})(arguments[0]))
          .then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`,
      args: [arg === undefined ? null : arg],
    });
    if (result && 'error' in result) throw new Error(`in the page: ${result.error}`);
    return result ? result.ok : null;
  };
  return {
    name: 'WebKit',
    async goto(url) {
      await call('POST', `${s}/url`, { url });
      await evaluate(INSTALL_ERROR_HOOKS);
    },
    evaluate,
    waitForFunction: (fn, arg, options) => poll(evaluate, fn, arg, options),
    mouse: {
      async click(x, y, { delay = 40 } = {}) {
        await call('POST', `${s}/actions`, {
          actions: [{
            type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
            actions: [
              { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 },
              { type: 'pointerDown', button: 0 }, { type: 'pause', duration: delay }, { type: 'pointerUp', button: 0 },
            ],
          }],
        });
      },
    },
    errors: () => evaluate(() => window.__brideErrors || ['the error hooks were never installed']),
    async close() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
  };
}

// Firefox through puppeteer-core's WebDriver BiDi: page errors and console errors are seen
// from the start of each page.
async function openFirefox({ width = 540, height = 960 } = {}) {
  const puppeteer = require('puppeteer-core');
  const executablePath = process.env.FIREFOX || firstExisting(['/usr/bin/firefox-esr', '/usr/bin/firefox'], 'Firefox (Debian: firefox-esr)');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath, headless: false, defaultViewport: { width, height },
    // The page's own data only: no first-run pages, updates or telemetry.
    extraPrefsFirefox: {
      'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false, 'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.enabled': false, 'browser.download.useDownloadDir': true, 'browser.download.folderList': 2,
      'browser.download.dir': require('node:os').tmpdir(), 'media.autoplay.default': 0,
    },
  });
  const page = (await browser.pages())[0] || await browser.newPage();
  const seen = [];
  page.on('pageerror', (e) => seen.push('pageerror: ' + e));
  page.on('console', (m) => { if (m.type() === 'error') seen.push('console.error: ' + m.text()); });
  return {
    name: 'Firefox',
    async goto(url) { await page.goto(url); },
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitForFunction: (fn, arg, { timeout = 20000, polling = 50 } = {}) => page.waitForFunction(fn, { timeout, polling }, arg),
    mouse: { click: (x, y, { delay = 40 } = {}) => page.mouse.click(x, y, { delay }) },
    errors: async () => seen.slice(),
    async close() { await browser.close().catch(() => {}); },
  };
}

module.exports = { openWebKit, openFirefox };
