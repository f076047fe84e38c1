// Runs before the game's main(): mounts the data folder on IndexedDB and reads it, keeps it written
// back after every change, and measures the display's refresh rate.
// The sound's start on the first touch lives with its back end, engine/platform/web/WebAudioBackend.cpp.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/data';
  var storage = {busy: false, again: false, loading: true, lastError: null, syncs: 0};
  function report(what, error) {
    storage.lastError = String(error && (error.message || error.name) || error);
    var text = what + ': ' + storage.lastError;
    if (Module['_stackfold_web_storage_refused']) Module.ccall('stackfold_web_storage_refused', null, ['string'], [text]);
    else console.warn('Stackfold: ' + text);
  }
  // One write-back at a time; changes made while one runs are written by the next.
  storage.sync = function () {
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    storage.again = false;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      storage.syncs++;
      if (error) report('writing the data folder', error);
      if (storage.again) storage.sync();
    });
  };
  storage.idle = function () { return !storage.busy && !storage.again; };
  Module['stackfoldStorage'] = storage;

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('stackfold-data');
  FS.syncfs(true, function (error) {
    storage.loading = false;
    if (error) report('reading the data folder', error);
    removeRunDependency('stackfold-data');
  });

  function inFolder(path) { return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0); }
  function later() { if (!storage.loading) setTimeout(storage.sync, 0); }
  var close = FS.close, rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir, mkdir = FS.mkdir;
  FS.close = function (stream) {
    var wrote = stream && (stream.flags & 3) !== 0 && inFolder(stream.path);
    var result = close.apply(FS, arguments);
    if (wrote) later();
    return result;
  };
  FS.rename = function (from, to) { var r = rename.apply(FS, arguments); if (inFolder(from) || inFolder(to)) later(); return r; };
  FS.unlink = function (path) { var r = unlink.apply(FS, arguments); if (inFolder(path)) later(); return r; };
  FS.rmdir = function (path) { var r = rmdir.apply(FS, arguments); if (inFolder(path)) later(); return r; };
  FS.mkdir = function (path) { var r = mkdir.apply(FS, arguments); if (inFolder(path) && path !== folder) later(); return r; };
});

// The refresh rate from the gaps between animation frames while the rest loads.
(function () {
  var stamps = [];
  function tick(t) {
    stamps.push(t);
    if (stamps.length < 31) { requestAnimationFrame(tick); return; }
    var gaps = [];
    for (var i = 1; i < stamps.length; i++) gaps.push(stamps[i] - stamps[i - 1]);
    gaps.sort(function (a, b) { return a - b; });
    var median = gaps[gaps.length >> 1];
    if (median > 0) Module['stackfoldRefreshRate'] = Math.round(1000 / median);
  }
  if (typeof requestAnimationFrame === 'function') requestAnimationFrame(tick);
})();
