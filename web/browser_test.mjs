// The page played in a real headless browser: Debian's chromium at a phone's size with touch, driven
// by playwright-core, the page served by web/serve.py behind a loopback proxy that counts the bytes
// and can cut a download (browser_support.mjs). A phone held upright at one device pixel per CSS
// pixel loads the page on a throttled 4G profile, finds the sound waiting for a gesture, drags a dock
// stack onto a free board node with touch events, checks the move was counted and the sound started
// by that touch, loses and regains its WebGL context, has its site data cleared mid-game, plays on
// until the level is won, reloads from the offline copy and finds the progress kept, and takes a new
// build both after a cut download and after a deploy half done. Other phones play without Web Audio,
// without IndexedDB, with storage refused, with a bad progress entry, at three device pixels per CSS
// pixel and held sideways, and one is turned with a notch. The figures (bundle, first frames, bytes
// over the wire) are printed. Its play data is answered in place of the studio and must arrive. Any
// console error not asked for fails it. The browser's own autoplay rule stays in force (no flag
// lifts it), so the touch is what starts the sound.
//   node browser_test.mjs PAGE_DIR [SCREENSHOT_DIR]
// The browser is STACKFOLD_CHROMIUM, else chromium on PATH; --no-sandbox only when running as root.
import { execFile, execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { differingShare, plainShare, readPng, servePage } from './browser_support.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const pageDir = path.resolve(process.argv[2] || 'build/web');
const shotDir = path.resolve(process.argv[3] || path.join(pageDir, '..', 'screenshots'));
// A 4G phone: 60 ms round trips, 9 Mbit/s down, 1.5 Mbit/s up.
const FOUR_G = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };
const BUNDLE = ['stackfold.js', 'stackfold.wasm', 'stackfold.data'];

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}
function figure(text) { console.log(`figure - ${text}`); }

function findBrowser() {
  if (process.env.STACKFOLD_CHROMIUM) return process.env.STACKFOLD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  return '';
}

// Reads the page through the DevTools protocol. Not with playwright's evaluate: that runs as a user
// gesture, and the page would be allowed its sound before any touch.
async function read(devtools, expression) {
  const { result, exceptionDetails } = await devtools.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  return result.value;
}

async function waitFor(devtools, what, expression, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await read(devtools, expression).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting ${seconds} s for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function probe(devtools) {
  return JSON.parse(await read(devtools, 'UTF8ToString(Module._stackfold_probe(window.devicePixelRatio))'));
}

async function until(devtools, what, predicate, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(devtools).catch(() => null);
    if (state && predicate(state)) return state;
    if (Date.now() > end) throw new Error(`gave up waiting ${seconds} s for ${what}; last state ${JSON.stringify(state)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Listens for a second to what the page's audio node sends to the speakers (the music plays while
// a level does) and answers the loudest sample.
const LISTEN = `(async () => {
  const output = Object.values(Module.stackfoldAudioOutputs)[0];
  const analyser = output.context.createAnalyser();
  output.node.connect(analyser);
  const samples = new Float32Array(analyser.fftSize);
  let loudest = 0;
  for (let i = 0; i < 20; i++) {
    await new Promise((r) => setTimeout(r, 50));
    analyser.getFloatTimeDomainData(samples);
    for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
  }
  output.node.disconnect(analyser);
  return loudest;
})()`;

// A finger pressed on `from` and moved in steps to `to`, as the browser's own touch events.
async function touchAlong(devtools, from, to) {
  const point = ([x, y]) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 12; i++) {
    const t = i / 12;
    await devtools.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
    await new Promise((r) => setTimeout(r, 30));
  }
}

// ... and lifted there.
async function drag(devtools, from, to) {
  await touchAlong(devtools, from, to);
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Exits with 77, which ctest reports as skipped, when something the test needs is not installed.
function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

function nearestToMiddle(points) {
  const mx = points.reduce((a, p) => a + p[0], 0) / points.length;
  const my = points.reduce((a, p) => a + p[1], 0) / points.length;
  return points.reduce((best, p) => (Math.hypot(p[0] - mx, p[1] - my) < Math.hypot(best[0] - mx, best[1] - my) ? p : best));
}


// A phone in a browser context of its own (its own storage and offline copy), upright at 390 x 844
// unless told otherwise. Console errors are collected in `errors` (the test's list unless the phone
// is one whose errors are expected), warnings kept on the page's `warnings`.
const playDataBatches = [];
async function openPhone(browser, errors, { width = 390, height = 844, ratio = 1, init } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
    isMobile: true, hasTouch: true });
  // The page's play data goes to the studio named in its settings: answered here, and kept.
  await context.route('**/api/events', (route) => {
    const request = route.request();
    const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'Content-Type' };
    if (request.method() === 'POST') playDataBatches.push(request.postData() || '');
    return route.fulfill({ status: request.method() === 'OPTIONS' ? 204 : 200, headers: cors,
      contentType: 'application/json', body: '{"stored":0,"duplicates":0}' });
  });
  const page = await context.newPage();
  if (init) await page.addInitScript(init);
  page.warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warning') page.warnings.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { context, page, devtools: await context.newCDPSession(page) };
}

const PLAYABLE = (s) => s.state === 'Gameplay' && s.dock.length > 0 && s.free.length > 0;

// The level in play: a start after the tutorial opens on the level map, whose Play is tapped.
async function untilPlayable(devtools, what, seconds) {
  const state = await until(devtools, what, (s) => PLAYABLE(s) || (s.state === 'Menu' && s.homePlay), seconds);
  if (PLAYABLE(state)) return state;
  const point = [{ x: state.homePlay[0], y: state.homePlay[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return until(devtools, `${what}, after Play on the map`, PLAYABLE, seconds);
}

// One drag of the first dock stack to the middle free node; true when the game counted it.
async function playOneMove(devtools, what) {
  let state = await untilPlayable(devtools, `the level to start (${what})`, 30);
  const before = state.movesLeft;
  for (let attempt = 0; attempt < 3 && state.movesLeft === before; attempt++) {
    await drag(devtools, state.dock[0], nearestToMiddle(state.free));
    state = await until(devtools, `the move to be counted (${what})`, (s) => s.movesLeft !== before, 4).catch(() => state);
  }
  return { counted: state.movesLeft === before - 1, before, after: state.movesLeft, state };
}

async function screenshot(page, name) {
  const buffer = await page.screenshot({ path: path.join(shotDir, name) });
  return readPng(buffer);
}

// The offline copy's versions, the worker's state and which build the page came from.
const OFFLINE_STATE = `(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return { caches: (await caches.keys()).filter((n) => n.startsWith('stackfold-')).sort(),
    active: !!(registration && registration.active), installing: !!(registration && (registration.installing || registration.waiting)),
    controlled: !!navigator.serviceWorker.controller,
    build: (document.querySelector('meta[name=stackfold-build]') || { content: 'first' }).content };
})()`;

async function offlineSettled(devtools, proxy) {
  await proxy.quiet();
  await waitFor(devtools, 'the service worker to settle', `(${OFFLINE_STATE}).then((s) => s.active && !s.installing)`, 40);
  await proxy.quiet();
  return read(devtools, OFFLINE_STATE);
}

// The first frame's and the first interactive frame's times (ms after the page started loading).
async function startOf(devtools, interactive = true) {
  if (interactive) await waitFor(devtools, 'the first interactive frame', 'window.Module && Module.stackfoldInteractiveMs', 30);
  else await waitFor(devtools, 'the first frame', 'window.Module && Module.stackfoldFirstFrameMs', 30);
  return read(devtools, '[Module.stackfoldFirstFrameMs, Module.stackfoldInteractiveMs]');
}

function bundleSizes() {
  const size = (name) => statSync(path.join(pageDir, name)).size;
  const sum = (suffix) => BUNDLE.reduce((n, name) => n + size(name + suffix), 0);
  return { raw: sum(''), gz: sum('.gz'), br: sum('.br') };
}

// A second build of the same page: the wasm with a custom section more, the loader and the page
// with a mark of their own, finished by make_page.py as `./run web` does.
async function secondBuild(root) {
  const bundle = path.join(root, 'bundle'), shell = path.join(root, 'shell'), out = path.join(root, 'page');
  mkdirSync(bundle, { recursive: true });
  const wasm = readFileSync(path.join(pageDir, 'stackfold.wasm'));
  const name = Buffer.from('stackfold-second-build');
  const section = Buffer.concat([Buffer.from([0, name.length + 1 + 8, name.length]), name, Buffer.alloc(8, 7)]);
  writeFileSync(path.join(bundle, 'stackfold.wasm'), Buffer.concat([wasm, section]));
  writeFileSync(path.join(bundle, 'stackfold.js'), readFileSync(path.join(pageDir, 'stackfold.js'), 'utf8') + '\n// second build\n');
  cpSync(path.join(pageDir, 'stackfold.data'), path.join(bundle, 'stackfold.data'));
  cpSync(path.join(here, 'shell'), shell, { recursive: true });
  const index = path.join(shell, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="stackfold-build" content="second">\n<title>'));
  await promisify(execFile)('/usr/bin/python3', [path.join(here, 'make_page.py'), bundle, shell, out]);
  return out;
}

function deploy(from, to, names) {
  for (const name of names) {
    for (const suffix of ['', '.gz', '.br']) {
      if (existsSync(path.join(from, name + suffix))) cpSync(path.join(from, name + suffix), path.join(to, name + suffix));
    }
  }
}

async function main() {
  if (!existsSync(path.join(pageDir, 'stackfold.wasm'))) skip(`no page in ${pageDir} (emscripten missing? ./run setup installs it, ./run web builds the page)`);
  const executablePath = findBrowser();
  if (!executablePath) skip('no chromium on PATH and STACKFOLD_CHROMIUM is not set (./run setup installs it)');
  const { chromium } = await import('playwright-core').catch(() => skip('playwright-core is not installed (./run setup runs npm ci in web/)'));
  mkdirSync(shotDir, { recursive: true });
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'stackfold-web-'));
  const served = path.join(scratch, 'served');
  cpSync(pageDir, served, { recursive: true });
  const second = secondBuild(path.join(scratch, 'second'));  // made while the first phone plays
  second.catch(() => {});
  const proxy = await servePage(served);
  const url = proxy.url;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath, args, headless: true, timeout: 60000 });
  const consoleErrors = [];
  try {
    const sizes = bundleSizes();
    figure(`bundle (js + wasm + data) ${sizes.raw} bytes raw, ${sizes.gz} with gzip, ${sizes.br} with brotli`);

    const { page, devtools } = await openPhone(browser, consoleErrors);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', FOUR_G);
    proxy.bytes = 0;
    await page.goto(url);
    const [coldFirst, coldInteractive] = await startOf(devtools);
    check('first frame drawn', coldFirst > 0, `${Math.round(coldFirst)} ms after the page started loading`);
    figure(`first visit on 4G: first frame ${Math.round(coldFirst)} ms, first interactive frame ${Math.round(coldInteractive)} ms`);

    let state = await untilPlayable(devtools, 'the level to start', 20);
    const levelAtStart = state.level;
    // A player's page has no developer console: no scene of it, no gear, no hold that leads there.
    check("a player's page has no way into the developer console", state.console && !state.console.scene && !state.console.gear,
      `console ${JSON.stringify(state.console)}`);
    check('the sound waits for the first touch', state.audio.context === 'suspended' && state.audio.framesPulled === 0,
      `context ${state.audio.context}, ${state.audio.framesPulled} frames pulled`);
    const movesBefore = state.movesLeft;
    await drag(devtools, state.dock[0], nearestToMiddle(state.free));
    state = await until(devtools, 'the move to be counted', (s) => s.movesLeft !== movesBefore, 10);
    check('a touch drag onto the board is counted as a move', state.movesLeft === movesBefore - 1,
      `moves left ${movesBefore} -> ${state.movesLeft}`);
    state = await until(devtools, 'the sound to play', (s) => s.audio.context === 'running' && s.audio.framesPulled > 0, 5)
      .catch(() => state);
    check('the first touch starts the sound', state.audio.context === 'running' && state.audio.framesPulled > 0,
      `context ${state.audio.context}, ${state.audio.framesPulled} frames pulled at ${state.audio.sampleRate} Hz`);
    const loudest = await read(devtools, LISTEN).catch((e) => `unreadable: ${e.message}`);
    check('what the page plays is not silence', loudest > 0.001, `loudest sample ${loudest}`);

    // A drag that the browser cancels over a free node (a system gesture, a call) ends like a drop
    // off the board: no move spent, the stack back in the dock and the node still free.
    state = await until(devtools, 'the first move to end', (s) => PLAYABLE(s) && !s.placing, 15);
    const cancelledAt = nearestToMiddle(state.free);
    const beforeCancel = { moves: state.movesLeft, dock: state.dock.length };
    await touchAlong(devtools, state.dock[0], cancelledAt);
    const held = await probe(devtools);
    await devtools.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await new Promise((r) => setTimeout(r, 1000));
    state = await until(devtools, 'the cancelled drag to settle', (s) => !s.moving && !s.placing, 5).catch(() => state);
    const stillFree = state.free.some((p) => Math.hypot(p[0] - cancelledAt[0], p[1] - cancelledAt[1]) < 1);
    check('a drag the browser cancels spends no move and sends the stack home',
      held.moving && state.movesLeft === beforeCancel.moves && state.dock.length === beforeCancel.dock && stillFree,
      `dragging before the cancel: ${held.moving}; moves left ${beforeCancel.moves} -> ${state.movesLeft}, dock ${beforeCancel.dock} -> ${state.dock.length}, node free: ${stillFree}`);

    // The hidden page (another tab, the home screen) is silent meanwhile, then sounds again.
    const SHOWN = (hidden) => `Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
      document.dispatchEvent(new Event('visibilitychange')); true`;
    await read(devtools, SHOWN(true));
    state = await until(devtools, 'the hidden page to fall silent', (s) => s.audio.context === 'suspended', 5).catch(() => state);
    check('a hidden page falls silent', state.audio.context === 'suspended', `context ${state.audio.context}`);
    await read(devtools, SHOWN(false));
    state = await until(devtools, 'the shown page to sound again', (s) => s.audio.context === 'running', 5).catch(() => state);
    check('the page sounds again when shown', state.audio.context === 'running', `context ${state.audio.context}`);

    // The browser takes the WebGL context away: nothing is played unseen, and once it is back the
    // scene is drawn as it was.
    await new Promise((r) => setTimeout(r, 1500));  // the move's effects come to rest
    const beforeLoss = await screenshot(page, 'web-before-context-loss.png');
    await read(devtools, `(window.stackfoldLoseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context')).loseContext(); true`);
    await waitFor(devtools, 'the context to be lost', 'Module.canvas.getContext("webgl2").isContextLost()', 5);
    state = await probe(devtools);
    const movesWhileLost = state.movesLeft;
    await drag(devtools, state.dock[0], nearestToMiddle(state.free));
    await new Promise((r) => setTimeout(r, 600));
    const afterLostDrag = await probe(devtools);
    await read(devtools, 'window.stackfoldLoseContext.restoreContext(); true');
    await waitFor(devtools, 'the context to come back', '!Module.canvas.getContext("webgl2").isContextLost()', 5);
    await new Promise((r) => setTimeout(r, 800));
    const afterRestore = await screenshot(page, 'web-after-context-restored.png');
    const changed = differingShare(beforeLoss, afterRestore);
    check('a drag while the context is lost plays nothing', afterLostDrag.movesLeft === movesWhileLost,
      `moves left ${movesWhileLost} -> ${afterLostDrag.movesLeft}`);
    check('a restored context shows the scene as it was', changed < 0.03 && plainShare(afterRestore) < 0.6,
      `${(changed * 100).toFixed(1)} % of the pixels differ, ${(plainShare(afterRestore) * 100).toFixed(0)} % of one colour`);
    const restoredMove = await playOneMove(devtools, 'after the context came back');
    check('the game plays on after the context came back', restoredMove.counted, `moves left ${restoredMove.before} -> ${restoredMove.after}`);

    // The first visit fetched the bundle once: the worker's copy was revalidated, not downloaded again.
    const offline = await offlineSettled(devtools, proxy);
    const firstVisit = proxy.bytes;
    figure(`first visit over the wire ${firstVisit} bytes (${(firstVisit / sizes.br).toFixed(3)} x the brotli bundle)`);
    check('a first visit downloads the bundle once', offline.caches.length === 1 && firstVisit <= 1.05 * sizes.br,
      `${firstVisit} bytes for a ${sizes.br}-byte bundle, caches ${offline.caches.join(', ')}`);

    // A warm start: everything from the offline copy, a few hundred bytes to hear the worker is current.
    proxy.bytes = 0;
    proxy.requests = [];
    await page.reload();
    const [warmFirst, warmInteractive] = await startOf(devtools);
    await proxy.quiet();
    figure(`warm start on 4G: first frame ${Math.round(warmFirst)} ms, first interactive frame ${Math.round(warmInteractive)} ms, ${proxy.bytes} bytes over the wire`);
    check('a warm start costs at most 10 KB over the wire', proxy.bytes <= 10240,
      `${proxy.bytes} bytes: ${proxy.requests.map((r) => `${r.name || '/'} ${r.status}`).join(', ')}`);
    const queried = await page.evaluate(async (u) => { await fetch(u + '?from=share'); await fetch(u + 'index.html?v=2');
      return (await (await caches.open((await caches.keys()).find((n) => n.startsWith('stackfold-')))).keys()).length; }, url);
    check('query strings add no copies to the offline cache', queried === Object.keys(JSON.parse(
      /var FILES = (\{[^}]*\})/.exec(readFileSync(path.join(pageDir, 'sw.js'), 'utf8'))[1])).length, `${queried} entries`);

    // A deploy half done (the new worker, page and loader beside the old wasm and data): the new
    // version is not taken and the old one goes on whole.
    // What the browser says of the refused files is expected here.
    const errorsBeforeDeploy = consoleErrors.length;
    const secondDir = await second;
    deploy(secondDir, served, ['sw.js', 'index.html', 'stackfold.js']);
    await page.reload();
    await startOf(devtools);
    let versions = await offlineSettled(devtools, proxy);
    check('a deploy half done leaves the old version whole', versions.caches.join() === offline.caches.join() && versions.build === 'first',
      `caches ${versions.caches.join(', ')}, page from the ${versions.build} build`);
    // The deploy completed, the wasm cut off on its way all through one visit: still the old
    // version, whole.
    deploy(secondDir, served, ['stackfold.wasm', 'stackfold.data']);
    proxy.cut('stackfold.wasm');
    await page.reload();
    await startOf(devtools);
    versions = await offlineSettled(devtools, proxy);
    proxy.uncut();
    const cutSeen = proxy.requests.some((r) => r.name === 'stackfold.wasm');
    check('a cut download leaves the old version whole', cutSeen && versions.caches.join() === offline.caches.join() && versions.build === 'first',
      `wasm asked: ${cutSeen}, caches ${versions.caches.join(', ')}, page from the ${versions.build} build`);
    // The next visit takes the new version whole, and the one after plays it.
    await page.reload();
    await startOf(devtools);
    versions = await offlineSettled(devtools, proxy);
    await page.reload();
    await startOf(devtools);
    versions = await read(devtools, OFFLINE_STATE);
    const secondMove = await playOneMove(devtools, 'the new version');
    check('the next visits take the new version whole and play it', versions.caches.length === 1 &&
      versions.caches[0] !== offline.caches[0] && versions.build === 'second' && secondMove.counted,
      `caches ${versions.caches.join(', ')}, page from the ${versions.build} build, move counted ${secondMove.counted}`);
    const deployErrors = consoleErrors.splice(errorsBeforeDeploy);
    const unexpected = deployErrors.filter((e) => !/integrity|digest|ERR_CONTENT_LENGTH_MISMATCH|ERR_FAILED|newer version/i.test(e));
    consoleErrors.push(...unexpected);
    // Site data cleared mid-game (on the new version): the next save still lands (the reload below
    // finds it).
    const origin = new URL(url).origin;
    await waitFor(devtools, 'the data folder to be written before the clearing', 'Module.stackfoldStorage.idle()', 10);
    await Promise.race([devtools.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' }),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('clearing the site data took over 20 s')), 20000))]);

    // Plays on: each move takes the first dock stack to the free node nearest the board's middle,
    // where it lands beside the stacks already there. A drag made while the last move still
    // unfolds is ignored by the game, so an uncounted drag is made again.
    state = await probe(devtools);
    for (let drags = 0; drags < 60 && state.state === 'Gameplay'; drags++) {
      state = await until(devtools, 'the board to take a stack', (s) => s.state !== 'Gameplay' || (s.dock.length > 0 && s.free.length > 0), 15);
      if (state.state !== 'Gameplay') break;
      const moves = state.movesLeft;
      await drag(devtools, state.dock[0], nearestToMiddle(state.free));
      state = await until(devtools, 'the move to end', (s) => s.state !== 'Gameplay' || s.movesLeft !== moves, 3).catch(() => state);
    }
    state = await until(devtools, 'the level to end', (s) => s.state === 'GameOverWin' || s.state === 'GameOverLose', 15);
    check('the level is won by touch', state.state === 'GameOverWin', `state ${state.state}, level ${state.level}`);
    await page.screenshot({ path: path.join(shotDir, 'web-level-won.png') });
    const kept = { level: state.level, coins: state.coins };
    await waitFor(devtools, 'the data folder to be written', 'Module.stackfoldStorage && Module.stackfoldStorage.idle()', 10);
    const writeError = await read(devtools, 'Module.stackfoldStorage.lastError');
    check('saves land after the site data was cleared mid-game', writeError === null, `last storage error ${writeError}`);

    // The won level is kept; the game now opens on its map, so only the first frame is waited for.
    await page.reload();
    await startOf(devtools, false);
    state = await until(devtools, 'the game after the reload', (s) => s.level !== undefined, 20);
    check('the progress is kept across a reload', state.level === kept.level && state.coins === kept.coins && state.level > levelAtStart,
      `level ${levelAtStart} -> ${kept.level}, after the reload level ${state.level} and ${state.coins} coins`);
    await page.screenshot({ path: path.join(shotDir, 'web-after-reload.png') });
    await page.context().close();

    await phonesWithout(browser, url, consoleErrors);
    await phoneShapes(browser, url, consoleErrors);
  } finally {
    await browser.close();
    proxy.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  const events = playDataBatches.flatMap((body) => { try { return JSON.parse(body).events || []; } catch { return []; } });
  check('the page sends its play data in batches by fetch', events.some((e) => e.kind === 'LevelStarted' && e.install && e.session),
    `${playDataBatches.length} batches, kinds ${[...new Set(events.map((e) => e.kind))].join(', ')}`);
  check('no console errors', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
}

// Browsers that lack or refuse what the page uses: the game plays all the same and says so once.
async function phonesWithout(browser, url, consoleErrors) {
  // No Web Audio: silent, with one warning.
  const silent = await openPhone(browser, consoleErrors, { init: () => { delete window.AudioContext; delete window.webkitAudioContext; } });
  await silent.page.goto(url);
  let move = await playOneMove(silent.devtools, 'without Web Audio');
  const noSound = silent.page.warnings.filter((w) => w.includes('without sound'));
  check('without Web Audio the game plays on silently with one warning',
    move.counted && move.state.audio.context === 'none' && noSound.length === 1,
    `moves left ${move.before} -> ${move.after}, context ${move.state.audio.context}, warnings: ${noSound.join(' | ')}`);
  await silent.context.close();

  // No IndexedDB (privacy-hardened browsers, embedded views): plays, and the player is told once.
  const NOTICE = 'document.getElementById("notice").textContent';
  const noStorage = await openPhone(browser, consoleErrors, { init: () => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  } });
  await noStorage.page.goto(url);
  move = await playOneMove(noStorage.devtools, 'without IndexedDB');
  let notice = await read(noStorage.devtools, NOTICE);
  check('without IndexedDB the game plays and says the progress is not kept', move.counted && /will not be kept/.test(notice),
    `moves left ${move.before} -> ${move.after}, notice "${notice}"`);
  await noStorage.context.close();

  // Storage refused (site data blocked): plays, the player is told, and the refused first read
  // reaches the game's log once its runtime is up.
  const refused = await openPhone(browser, consoleErrors, { init: () => {
    IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
  } });
  await refused.page.goto(url);
  move = await playOneMove(refused.devtools, 'with storage refused');
  notice = await read(refused.devtools, NOTICE);
  // The game's log (its console and captured log) has it, not only the browser's console.
  const logged = refused.page.warnings.filter((w) => w.includes("The browser's storage refused the data folder (reading the data folder"));
  check('with storage refused the game plays, tells the player and logs the refused read',
    move.counted && /will not be kept/.test(notice) && logged.length === 1,
    `moves left ${move.before} -> ${move.after}, notice "${notice}", logged: ${logged.join(' | ')}`);
  await refused.context.close();

  // A progress entry that is not a file: the page says why and starts afresh on request, the bad
  // entry kept aside.
  const badErrors = [];
  const bad = await openPhone(browser, badErrors);
  await bad.page.goto(url);
  await untilPlayable(bad.devtools, 'the level to start before the bad entry', 30);
  await read(bad.devtools, `FS.unlink('/data/vornpp'); FS.mkdir('/data/vornpp'); FS.writeFile('/data/vornpp/x', 'x'); Module.stackfoldStorage.sync(); true`);
  await waitFor(bad.devtools, 'the bad entry to be stored', 'Module.stackfoldStorage.idle()', 10);
  await bad.page.reload();
  const reason = await waitFor(bad.devtools, 'the reason on the page', 'Module.stackfoldFailure', 30);
  const offered = await read(bad.devtools, '!document.getElementById("afresh").hidden && !document.getElementById("loading").classList.contains("done")');
  await bad.page.screenshot({ path: path.join(shotDir, 'web-cannot-start.png') });
  await bad.page.click('#afresh');
  await bad.page.waitForEvent('load');
  const afresh = await playOneMove(bad.devtools, 'after starting afresh');
  const keptAside = await read(bad.devtools, `FS.isDir(FS.stat('/data/vornpp.bad-1').mode)`).catch(() => false);
  check('a bad progress entry: the page shows why, starts afresh on request and keeps the entry aside',
    /not a plain file/.test(reason) && offered && afresh.counted && keptAside &&
    !badErrors.some((e) => /Uncaught|RuntimeError|Aborted/.test(e)),
    `reason "${reason}", offered ${offered}, move counted ${afresh.counted}, kept aside ${keptAside}, errors: ${badErrors.slice(0, 3).join(' | ')}`);
  await bad.context.close();
}

// Whether the board lies in the part of the screen the HUD leaves free (CSS pixels, a pixel of slack).
function boardInFreePart(state) {
  const { board, freeArea } = state;
  return !!board && board.left >= freeArea.left - 1 && board.right <= freeArea.right + 1 &&
    board.top >= freeArea.top - 1 && board.bottom <= freeArea.bottom + 1;
}
function describeLayout(state) {
  const r = (v) => Math.round(v);
  const { board: b, freeArea: f, smallestText: t } = state;
  return `board ${r(b.left)}-${r(b.right)} x ${r(b.top)}-${r(b.bottom)} in the free part ${r(f.left)}-${r(f.right)} x ` +
    `${r(f.top)}-${r(f.bottom)}, smallest text ${t ? `${t.size.toFixed(1)} px ("${t.text}")` : 'none'}`;
}

// The phone's shapes: one and three device pixels per CSS pixel, upright and held sideways. Each
// plays a move by touch, fills the screen, keeps the board clear of the HUD and no text under 12
// CSS pixels. Sideways the canvas is the whole screen with the board beside the HUD, not a strip.
async function phoneShapes(browser, url, consoleErrors) {
  for (const [name, width, height, ratio] of [['upright at DPR 3', 390, 844, 3], ['sideways at DPR 1', 844, 390, 1],
    ['sideways at DPR 3', 844, 390, 3]]) {
    const phone = await openPhone(browser, consoleErrors, { width, height, ratio });
    await phone.page.goto(url);
    const move = await playOneMove(phone.devtools, name);
    check(`a touch drag ${name} is counted as a move`, move.counted, `moves left ${move.before} -> ${move.after}`);
    const canvas = await read(phone.devtools, 'JSON.stringify(Module.canvas.getBoundingClientRect())').then(JSON.parse);
    const state = move.state;
    const sideways = width > height;
    const fills = sideways ? canvas.width === width && canvas.height === height : canvas.height === height;
    const boardTall = !sideways || state.board.bottom - state.board.top >= 0.4 * height;
    check(`${name} the game fills the screen, the board clear of the HUD and every text readable`,
      fills && boardInFreePart(state) && boardTall && state.smallestText && state.smallestText.size >= 12,
      `canvas ${canvas.width} x ${canvas.height}, ${describeLayout(state)}`);
    await phone.page.screenshot({ path: path.join(shotDir, `web-${name.replace(/ /g, '-')}.png`) });
    await phone.context.close();
  }

  // A phone with a notch turned mid-level: the safe area is read again, the HUD and the board follow.
  // Chromium's emulation says it ignored the page's cancelling of the first touch after an emulated
  // viewport change (the game still gets every touch); that message alone is let pass here.
  const turnedErrors = [];
  const turned = await openPhone(browser, turnedErrors, { width: 390, height: 844, ratio: 3 });
  await turned.devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await turned.page.goto(url);
  let state = await untilPlayable(turned.devtools, 'the level to start on the notched phone', 30);
  const upright = state;
  await turned.devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 21, left: 47, right: 47 } });
  await turned.page.setViewportSize({ width: 844, height: 390 });
  state = await until(turned.devtools, 'the board framed again after the turn',
    (s) => s.freeArea.left > 47 && boardInFreePart(s), 5).catch(() => probe(turned.devtools));
  await turned.page.screenshot({ path: path.join(shotDir, 'web-turned-with-a-notch.png') });
  const sidewaysMove = await playOneMove(turned.devtools, 'after the turn');
  check('a turned phone reads its new safe area, frames the board again beside the HUD and plays on',
    boardInFreePart(upright) && upright.freeArea.top > 47 && state.freeArea.left > 47 && boardInFreePart(state) &&
      state.smallestText && state.smallestText.size >= 12 && sidewaysMove.counted,
    `upright: ${describeLayout(upright)}; sideways: ${describeLayout(state)}; move counted ${sidewaysMove.counted}`);
  await turned.context.close();
  consoleErrors.push(...turnedErrors.filter((e) => !e.startsWith('Ignored attempt to cancel a touch')));
}

main().catch((e) => check('the browser test ran to its end', false, e.stack || e.message)).finally(() => {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
