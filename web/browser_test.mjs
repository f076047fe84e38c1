// The page played in a real headless browser: Debian's chromium at a phone's size with touch, driven
// by playwright-core. Loads the page from a loopback server, waits for the first frame, finds the
// sound waiting for a gesture, drags a dock stack onto a free board node with touch events, checks
// the move was counted and the sound started by that touch, plays on until the level is won, takes a
// screenshot, reloads and finds the progress kept, then plays a move in a browser without Web Audio.
// Its play data is answered in place of the studio and must arrive. Any console error fails it.
// The browser's own autoplay rule stays in force (no flag lifts it), so the touch is what starts the
// sound.
//   node browser_test.mjs PAGE_DIR [SCREENSHOT_DIR]
// The browser is STACKFOLD_CHROMIUM, else chromium on PATH; --no-sandbox only when running as root.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdirSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const pageDir = path.resolve(process.argv[2] || 'build/web');
const shotDir = path.resolve(process.argv[3] || path.join(pageDir, '..', 'screenshots'));
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png' };

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

function findBrowser() {
  if (process.env.STACKFOLD_CHROMIUM) return process.env.STACKFOLD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  return '';
}

// Serves the page as a static site (compressed copies as they are, like a plain file host).
function serve(root) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
    if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!existsSync(file)) { response.writeHead(404).end(); return; }
    const accepts = request.headers['accept-encoding'] || '';
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (accepts.includes('br') && existsSync(file + '.br')) { headers['Content-Encoding'] = 'br'; file += '.br'; }
    response.writeHead(200, headers);
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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

// A finger pressed on `from`, moved in steps to `to` and lifted there, as the browser's own touch events.
async function drag(devtools, from, to) {
  const point = ([x, y]) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await devtools.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 12; i++) {
    const t = i / 12;
    await devtools.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
    await new Promise((r) => setTimeout(r, 30));
  }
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

// A phone's size held upright, with touch, in a browser context of its own (its own storage); one
// device pixel per CSS pixel keeps the software renderer cheap (the page itself follows whatever
// ratio the phone has). Console errors are collected, warnings kept on the page's `warnings`.
const playDataBatches = [];
async function openPhone(browser, consoleErrors) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1,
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
  page.warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (m.type() === 'warning') page.warnings.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  return { page, devtools: await context.newCDPSession(page) };
}

async function main() {
  if (!existsSync(path.join(pageDir, 'stackfold.wasm'))) skip(`no page in ${pageDir} (emscripten missing? ./run setup installs it, ./run web builds the page)`);
  const executablePath = findBrowser();
  if (!executablePath) skip('no chromium on PATH and STACKFOLD_CHROMIUM is not set (./run setup installs it)');
  const { chromium } = await import('playwright-core').catch(() => skip('playwright-core is not installed (./run setup runs npm ci in web/)'));
  mkdirSync(shotDir, { recursive: true });
  const server = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await chromium.launch({ executablePath, args, headless: true, timeout: 60000 });
  const consoleErrors = [];
  try {
    const { page, devtools } = await openPhone(browser, consoleErrors);

    await page.goto(url);
    const firstFrame = await waitFor(devtools, 'the first frame', 'window.Module && Module.stackfoldFirstFrameMs', 20);
    check('first frame drawn', firstFrame > 0, `${Math.round(firstFrame)} ms after the page started loading`);

    let state = await until(devtools, 'the level to start', (s) => s.state === 'Gameplay' && s.dock.length > 0 && s.free.length > 0, 20);
    const levelAtStart = state.level;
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
    await page.screenshot({ path: path.join(shotDir, 'web-after-first-move.png') });
    // The page is hidden (another tab, the home screen) and shown again: silent meanwhile, then back.
    const SHOWN = (hidden) => `Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
      document.dispatchEvent(new Event('visibilitychange')); true`;
    await read(devtools, SHOWN(true));
    state = await until(devtools, 'the hidden page to fall silent', (s) => s.audio.context === 'suspended', 5).catch(() => state);
    check('a hidden page falls silent', state.audio.context === 'suspended', `context ${state.audio.context}`);
    await read(devtools, SHOWN(false));
    state = await until(devtools, 'the shown page to sound again', (s) => s.audio.context === 'running', 5).catch(() => state);
    check('the page sounds again when shown', state.audio.context === 'running', `context ${state.audio.context}`);

    // Plays on: each move takes the first dock stack to the free node nearest the board's middle,
    // where it lands beside the stacks already there. A drag made while the last move still
    // unfolds is ignored by the game, so an uncounted drag is made again.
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

    await page.reload();
    await waitFor(devtools, 'the first frame after the reload', 'window.Module && Module.stackfoldFirstFrameMs', 20);
    state = await until(devtools, 'the game after the reload', (s) => s.level !== undefined, 20);
    check('the progress is kept across a reload', state.level === kept.level && state.coins === kept.coins && state.level > levelAtStart,
      `level ${levelAtStart} -> ${kept.level}, after the reload level ${state.level} and ${state.coins} coins`);
    await page.screenshot({ path: path.join(shotDir, 'web-after-reload.png') });

    // A browser without Web Audio: the game plays on in silence and says so once, as a warning.
    const silent = await openPhone(browser, consoleErrors);
    await silent.page.addInitScript(() => { delete window.AudioContext; delete window.webkitAudioContext; });
    await silent.page.goto(url);
    state = await until(silent.devtools, 'the level to start without Web Audio', (s) => s.state === 'Gameplay' && s.dock.length > 0 && s.free.length > 0, 20);
    const silentMoves = state.movesLeft;
    await drag(silent.devtools, state.dock[0], nearestToMiddle(state.free));
    state = await until(silent.devtools, 'the move to be counted without Web Audio', (s) => s.movesLeft !== silentMoves, 10).catch(() => state);
    const noSound = silent.page.warnings.filter((w) => w.includes('without sound'));
    check('without Web Audio the game plays on silently with one warning',
      state.movesLeft === silentMoves - 1 && state.audio.context === 'none' && noSound.length === 1,
      `moves left ${silentMoves} -> ${state.movesLeft}, context ${state.audio.context}, warnings: ${noSound.join(' | ')}`);
  } finally {
    await browser.close();
    server.close();
  }
  const events = playDataBatches.flatMap((body) => { try { return JSON.parse(body).events || []; } catch { return []; } });
  check('the page sends its play data in batches by fetch', events.some((e) => e.kind === 'LevelStarted' && e.install && e.session),
    `${playDataBatches.length} batches, kinds ${[...new Set(events.map((e) => e.kind))].join(', ')}`);
  check('no console errors', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
}

main().catch((e) => check('the browser test ran to its end', false, e.message)).finally(() => {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
