// The page's service worker: keeps one build of the game (the page, its script, wasm, the data
// packages of one screen class, manifest and icon) in a cache named by that build's version,
// so the game plays with no network after one visit. Filled in by tools/web/pack-page.js.
//   - The page registers it as sw.js?class=NAME, the class its screen takes: only that
//     class's packages are kept (a screen of another shape registers it again, and the new
//     worker keeps that class's instead).
//   - Installing fetches every file of its own build; the page it fetches must carry
//     its version, or the install fails (a server updated half-way) and the next visit
//     tries again. Nothing of a half-fetched build is ever served.
//   - Activating deletes the caches of other builds and takes over open pages at once.
//     Files other than the page are named by their content, so a page of one build only
//     ever asks for that build's files: an open page of the old build has everything in
//     memory already, and a new visit gets the new page.
//   - The page is asked of the network first (the server revalidates it), so a new build
//     shows on the next visit (and asks for this worker's successor); the cached page
//     when the network fails or takes too long.
//   - Every other file comes from the cache, else from the network.
'use strict';

const VERSION = '{{VERSION}}';
const CACHE = 'bride-' + VERSION;
const PRECACHE = {{PRECACHE}};
// Each screen class's data packages.
const CLASS_PACKAGES = {{CLASS_PACKAGES}};
const SCREEN_CLASS = new URL(self.location.href).searchParams.get('class');
// Longer than this for the page, and the cached one shows: a bad line is not a reason to
// wait for a game that is already here.
const PAGE_TIMEOUT_MS = 4000;

const inScope = (name) => new URL(name, self.registration.scope).href;

async function precache() {
  const cache = await caches.open(CACHE);
  try {
    if (!Object.prototype.hasOwnProperty.call(CLASS_PACKAGES, SCREEN_CLASS)) {
      throw new Error(`no screen class "${SCREEN_CLASS}" in this build`);
    }
    for (const name of PRECACHE.concat(CLASS_PACKAGES[SCREEN_CLASS])) {
      // The page afresh; the other files are named by their content, so the copy the
      // browser already has from this visit is the right one.
      const response = await fetch(new Request(inScope(name), { cache: name === 'index.html' ? 'no-cache' : 'default' }));
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      if (name === 'index.html') {
        const text = await response.clone().text();
        if (!text.includes(`content="${VERSION}"`)) throw new Error('the server has another build of the page now');
      }
      await cache.put(inScope(name), response);
    }
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('bride-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function page(event) {
  let timer;
  const late = new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error('timed out')), PAGE_TIMEOUT_MS); });
  try {
    return await Promise.race([fetch(event.request), late]);
  } catch (e) {
    const cached = await (await caches.open(CACHE)).match(inScope('index.html'));
    if (cached) return cached;
    throw e;
  } finally {
    clearTimeout(timer);
  }
}

async function file(request) {
  const cache = await caches.open(CACHE);
  const cached = await cache.match(request);
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(request.mode === 'navigate' ? page(event) : file(request));
});

// What a page asks its worker: which build it keeps.
self.addEventListener('message', (event) => {
  if (event.data === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});
