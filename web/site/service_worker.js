// The site's service worker: it keeps the page, its manifest and its icons, so that the page
// opens with no network once it has been visited. The generator puts two constants before
// this text: kVersion, which changes with every change of the kept files, and kKeptFiles,
// their addresses relative to the worker.
//
// The page holds everything it runs (modules, pictures, the core), so a kept page is never
// short of a file. A new version therefore takes over at once, and the versions before it are
// dropped: those of this folder only, as other programs of the same host keep theirs.
const kCachePrefix = `race ${self.registration.scope} `;
const kCacheName = kCachePrefix + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(KeepFiles());
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(DropOtherVersions().then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') event.respondWith(Answer(event.request));
});

// From the host, not from the browser's own cache, which may still hold the version before.
async function KeepFiles() {
  const cache = await caches.open(kCacheName);
  await cache.addAll(kKeptFiles.map((file) => new Request(file, {cache: 'reload'})));
}

async function DropOtherVersions() {
  const names = await caches.keys();
  const others = names.filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName);
  await Promise.all(others.map((name) => caches.delete(name)));
}

// The kept copy first; a query (the page reads none) does not make another page.
async function Answer(request) {
  const kept = await caches.match(request, {cacheName: kCacheName, ignoreSearch: true});
  return kept ?? fetch(request);
}
