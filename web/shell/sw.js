// Keeps the game playable offline. Each build is one version with one cache of its own, written
// only here at install and only whole: every file is fetched (revalidated, so a file the browser
// already holds costs a few hundred bytes) and checked against the digest the build wrote below.
// One file that is cut off or belongs to another build (a deploy half done) fails the install: the
// version that was there keeps serving its own complete set, and the browser tries the new one
// again on a later visit. Requests are answered from the cache alone, by path: nothing is fetched
// again in the background and a query string adds no copy.
var VERSION = '@BUILD_VERSION@';
var FILES = @BUILD_FILES@;
var CACHE = 'stackfold-' + VERSION;
var SCOPE = new URL('./', self.location).pathname;

function fetchChecked(name) {
  return fetch(new Request(name, {cache: 'no-cache', integrity: FILES[name]})).then(function (response) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response;
  });
}

self.addEventListener('install', function (event) {
  var names = Object.keys(FILES);
  // A cache left by an install that failed part way is started again, never topped up.
  event.waitUntil(caches.delete(CACHE).then(function () {
    return Promise.all(names.map(fetchChecked));
  }).then(function (responses) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(responses.map(function (response, i) { return cache.put(names[i], response); }));
    });
  }).then(function () {
    // The page registers the worker only once it has its own files, so taking over at once never
    // mixes two builds in one page.
    return self.skipWaiting();
  }).catch(function (error) {
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('stackfold-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The offline file a request asks for, by its path inside the page's folder; null for any other.
function offlineName(request) {
  var url = new URL(request.url);
  if (url.origin !== self.location.origin || url.pathname.indexOf(SCOPE) !== 0) return null;
  var name = url.pathname.slice(SCOPE.length);
  if (name === '') name = 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var name = request.method === 'GET' ? offlineName(request) : null;
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) { return cache.match(name); }).then(function (stored) {
    return stored || fetch(request);  // the cache was cleared under a running worker: the network
  }));
});
