// Runs before the game's main(): mounts the data folder on IndexedDB and reads it, keeps it written
// back after every change (in memory, and the player told so once, where the browser offers no
// storage or refuses it), and measures the display's refresh rate.
// The sound's start on the first touch lives with its back end, engine/platform/web/WebAudioBackend.cpp.
// The benchmarks read the start's moments as "stackfold ..." marks of the page's performance timeline.
if (typeof performance !== 'undefined' && performance.mark) performance.mark('stackfold script');
Module['preRun'] = Module['preRun'] || [];
Module['postRun'] = Module['postRun'] || [];
Module['preRun'].push(function () {
  // The compiled game is instantiated by now; the benchmarks read this mark.
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('stackfold runtime');
  var folder = '/data';
  // kept: whether the folder reaches the browser's storage at all; reports wait in `waiting` until
  // the game's runtime is up and its log can take them.
  var storage = {busy: false, again: false, loading: true, lastError: null, syncs: 0, kept: true, waiting: [],
                 runtimeUp: false};
  function report(what, error) {
    storage.lastError = String(error && (error.message || error.name) || error);
    var text = what + ': ' + storage.lastError;
    if (storage.runtimeUp) Module.ccall('stackfold_web_storage_refused', null, ['string'], [text]);
    else storage.waiting.push(text);
  }
  // The player hears once that this visit's progress ends with the page.
  function notKept(why) {
    if (!storage.kept) return;
    storage.kept = false;
    if (Module['stackfoldNotice']) Module['stackfoldNotice']('Your progress will not be kept: ' + why + '.');
    else console.warn('Stackfold: progress will not be kept: ' + why);
  }
  Module['postRun'].push(function () {
    storage.runtimeUp = true;
    var waiting = storage.waiting;
    storage.waiting = [];
    waiting.forEach(function (text) { Module.ccall('stackfold_web_storage_refused', null, ['string'], [text]); });
  });

  // One write-back at a time; changes made while one runs are written by the next. A connection the
  // browser closed under the page (site data cleared, the database deleted) stays closed in IDBFS:
  // a write that fails opens the database anew and tries once more. A write whose connection is
  // closed while it runs may never hear back (its transaction is aborted, not failed): it is given
  // up and made again on a new connection.
  var attempt = 0;
  function write(mayReopen) {
    var mine = ++attempt;
    FS.syncfs(false, function (error) {
      if (mine !== attempt) return;  // given up when its connection closed
      if (error && mayReopen) {
        delete IDBFS.dbs[folder];
        write(false);
        return;
      }
      storage.busy = false;
      storage.syncs++;
      if (error) report('writing the data folder', error);
      if (storage.again) storage.sync();
    });
  }
  storage.sync = function () {
    if (!storage.kept || storage.loading) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    storage.again = false;
    write(true);
  };
  storage.idle = function () { return !storage.busy && !storage.again; };
  Module['stackfoldStorage'] = storage;

  FS.mkdir(folder);
  var database = null;
  try { database = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) { database = null; }
  if (!database) {
    // Privacy-hardened browsers and some embedded views offer no IndexedDB: the folder lives in memory.
    storage.loading = false;
    notKept('this browser offers the page no storage');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  // The browser may close the connection (site data cleared) or ask for it (the database deleted).
  var getDB = IDBFS.getDB;
  IDBFS.getDB = function (name, callback) {
    getDB(name, function (error, db) {
      if (db && !db.stackfoldWatched) {
        db.stackfoldWatched = true;
        db.addEventListener('close', function () {
          if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
          // Once the browser has finished clearing (a new connection now would hold it up).
          var closedDuring = attempt;
          if (storage.busy) setTimeout(function () { if (storage.busy && attempt === closedDuring) write(false); }, 1000);
        });
        db.addEventListener('versionchange', function () {
          db.close();
          if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name];
        });
      }
      callback(error, db);
    });
  };
  addRunDependency('stackfold-data');
  FS.syncfs(true, function (error) {
    storage.loading = false;
    if (error) {
      // Site data blocked: the game plays from memory and the player is told.
      report('reading the data folder', error);
      notKept('the browser refuses the page its storage');
    }
    removeRunDependency('stackfold-data');
  });

  function inFolder(path) { return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0); }
  function later() { if (!storage.loading && storage.kept) setTimeout(storage.sync, 0); }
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
