// The site for offline use: every file of one build in a cache named by its version (made from
// the files' contents when the site is built), answered from there first; a new build's worker
// takes over at once and drops the caches of the builds before it.
'use strict';

const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCachePrefix = 'tarvik-';
const kCache = `${kCachePrefix}${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(['./', ...kFiles].map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's address carries its state (?beans=...&help=0): any of them is the one page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(navigation ? './' : request, { ignoreSearch: navigation }))
    .then((cached) => cached || fetch(request)));
});
