// The page's files, kept so that the page works without a network after
// the first visit: every file of this version of the page, and nothing
// else. A new version of the page comes with a new list (the build writes
// it below), so the browser installs it and the old files go.
const FILES = [/* FILES */];
const CACHE = `page-${/* VERSION */''}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('page-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from what was kept ("?workers=2" is the page too);
// anything else as the browser would fetch it.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
