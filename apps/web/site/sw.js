// Offline play: every file of the site is cached at install; scripts/web writes the version and
// the file list below, so a new build replaces the old cache in one step.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'orvane-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('orvane-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first (the files of one version never change), then the network; the page itself
// falls back to the cached index.html when offline.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, {ignoreSearch: req.mode === 'navigate'}).then((hit) => hit || fetch(req).catch(() =>
      req.mode === 'navigate' ? cache.match('index.html') : Response.error()))));
});
