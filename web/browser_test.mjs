// The page played in a real headless browser: Debian's chromium at a phone's size with touch, driven
// by playwright-core. Loads the page from a loopback server, waits for the first frame, drags a dock
// stack onto a free board node with touch events, checks the move was counted, plays on until the
// level is won, takes a screenshot, reloads and finds the progress kept. Any console error fails it.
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

async function probe(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._stackfold_probe(window.devicePixelRatio))));
}

async function until(page, what, predicate, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await probe(page).catch(() => null);
    if (state && predicate(state)) return state;
    if (Date.now() > end) throw new Error(`gave up waiting ${seconds} s for ${what}; last state ${JSON.stringify(state)}`);
    await page.waitForTimeout(100);
  }
}

// A finger pressed on `from`, moved in steps to `to` and lifted there, as the browser's own touch events.
async function drag(touch, from, to) {
  const point = ([x, y]) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 12; i++) {
    const t = i / 12;
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]) });
    await new Promise((r) => setTimeout(r, 30));
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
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
    // A phone's size held upright, with touch; one device pixel per CSS pixel keeps the software
    // renderer cheap (the page itself follows whatever ratio the phone has).
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1,
      isMobile: true, hasTouch: true });
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e)));

    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.stackfoldFirstFrameMs, null, { timeout: 20000 });
    const firstFrame = await page.evaluate(() => Module.stackfoldFirstFrameMs);
    check('first frame drawn', firstFrame > 0, `${Math.round(firstFrame)} ms after the page started loading`);

    let state = await until(page, 'the level to start', (s) => s.state === 'Gameplay' && s.dock.length > 0 && s.free.length > 0, 20);
    const levelAtStart = state.level;
    const touch = await context.newCDPSession(page);
    const movesBefore = state.movesLeft;
    await drag(touch, state.dock[0], nearestToMiddle(state.free));
    state = await until(page, 'the move to be counted', (s) => s.movesLeft !== movesBefore, 10);
    check('a touch drag onto the board is counted as a move', state.movesLeft === movesBefore - 1,
      `moves left ${movesBefore} -> ${state.movesLeft}`);
    await page.screenshot({ path: path.join(shotDir, 'web-after-first-move.png') });

    // Plays on: each move takes the first dock stack to the free node nearest the board's middle,
    // where it lands beside the stacks already there. A drag made while the last move still
    // unfolds is ignored by the game, so an uncounted drag is made again.
    for (let drags = 0; drags < 60 && state.state === 'Gameplay'; drags++) {
      state = await until(page, 'the board to take a stack', (s) => s.state !== 'Gameplay' || (s.dock.length > 0 && s.free.length > 0), 15);
      if (state.state !== 'Gameplay') break;
      const moves = state.movesLeft;
      await drag(touch, state.dock[0], nearestToMiddle(state.free));
      state = await until(page, 'the move to end', (s) => s.state !== 'Gameplay' || s.movesLeft !== moves, 3).catch(() => state);
    }
    state = await until(page, 'the level to end', (s) => s.state === 'GameOverWin' || s.state === 'GameOverLose', 15);
    check('the level is won by touch', state.state === 'GameOverWin', `state ${state.state}, level ${state.level}`);
    await page.screenshot({ path: path.join(shotDir, 'web-level-won.png') });
    const kept = { level: state.level, coins: state.coins };
    await page.waitForFunction(() => Module.stackfoldStorage && Module.stackfoldStorage.idle(), null, { timeout: 10000 });

    await page.reload();
    await page.waitForFunction(() => window.Module && Module.stackfoldFirstFrameMs, null, { timeout: 20000 });
    state = await until(page, 'the game after the reload', (s) => s.level !== undefined, 20);
    check('the progress is kept across a reload', state.level === kept.level && state.coins === kept.coins && state.level > levelAtStart,
      `level ${levelAtStart} -> ${kept.level}, after the reload level ${state.level} and ${state.coins} coins`);
    await page.screenshot({ path: path.join(shotDir, 'web-after-reload.png') });
  } finally {
    await browser.close();
    server.close();
  }
  check('no console errors', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
}

main().catch((e) => check('the browser test ran to its end', false, e.message)).finally(() => {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
});
