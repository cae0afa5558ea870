// The page's service worker: keeps one build of the game (the page, its script, wasm, data,
// manifest and icon) in a cache named by that build's version, so the game plays with no
// network after one visit. Filled in by tools/web/pack-page.js.
//   - A client always plays one whole build: the one this worker keeps, until a successor
//     worker has every file of the next build in its own cache. A server updated half-way
//     (the new page up, its script not yet) is never seen by a client that has a build.
//   - Installing fetches every file of its own build; the page it fetches must carry
//     its version, or the install fails (a server updated half-way) and the next visit
//     tries again. Nothing of a half-fetched build is ever served.
//   - Activating takes over open pages at once and deletes the caches of older builds,
//     except the one it replaces: a page of that build may still be running and ask for one
//     of its files later. Files other than the page are named by their content, so each
//     build asks only for its own, and they are looked up in every kept build.
//   - The page comes from the cache when this worker keeps it; the browser checks for a
//     new worker on each visit, so a new build shows on the visit after it was kept whole.
//     Without a kept page (the worker still installing) it comes from the network.
//   - Every other file comes from the cache, else from the network.
'use strict';

const VERSION = '{{VERSION}}';
const CACHE = 'bride-' + VERSION;
const PRECACHE = {{PRECACHE}};

const inScope = (name) => new URL(name, self.registration.scope).href;

async function precache() {
  const cache = await caches.open(CACHE);
  try {
    for (const name of PRECACHE) {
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
    // Cache names come back in the order they were made: the last other one is the build
    // this worker replaces.
    const others = (await caches.keys()).filter((name) => name.startsWith('bride-') && name !== CACHE);
    for (const name of others.slice(0, -1)) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function page(event) {
  const cached = await (await caches.open(CACHE)).match(inScope('index.html'));
  return cached || fetch(event.request);
}

async function file(request) {
  const cached = (await (await caches.open(CACHE)).match(request)) || (await caches.match(request));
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
