// Keeps the game playable offline: the first visit stores the page and the bundle, later visits are
// served from that copy first and refresh it from the network. The build writes the version below.
var VERSION = '@BUILD_VERSION@';
var FILES = ['./', 'index.html', 'stackfold.js', 'stackfold.wasm', 'stackfold.data', 'manifest.webmanifest',
             'icon.svg', 'icon-192.png', 'icon-512.png'];
var CACHE = 'stackfold-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('stackfold-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (stored) {
      var fresh = fetch(request).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
      if (!stored) return fresh;
      fresh.catch(function () {});  // offline: the stored copy is all there is
      return stored;
    });
  }));
});
