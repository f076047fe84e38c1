// The page's first frame beside a bare emscripten WebGL2 page's (bench/bare_web.c), each opened
// cold (a browser context of its own: no cache, no offline copy) in headless chromium on swiftshader
// over loopback, and again on a throttled 4G network (as the browser test's first visit). Prints one
// JSON object: the medians of the bare page's and the game's first frame, and the game page's own
// marks ("stackfold ..." in its performance timeline) and the moments its bundle files finished
// downloading, all in ms after the page started loading.
//   node bench/web_start.mjs GAME_PAGE_DIR BARE_PAGE_DIR [REPEATS]
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const web = path.join(here, '..', 'web');
const { servePage } = await import(path.join(web, 'browser_support.mjs'));
const { chromium } = createRequire(path.join(web, 'package.json'))('playwright-core');
const [gameDir, bareDir, repeatsArg] = process.argv.slice(2);
const repeats = Number(repeatsArg || 5);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
};

// A 4G phone's network, as the browser test's: 60 ms round trips, 9 Mbit/s down, 1.5 Mbit/s up.
const FOUR_G = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 };

async function open(browser, url, ready, network) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  if (network) {
    const devtools = await context.newCDPSession(page);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', network);
  }
  await page.goto(url);
  await page.waitForFunction(ready, null, { timeout: 60000, polling: 20 });
  const seen = await page.evaluate(() => ({
    marks: Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])),
    files: Object.fromEntries(performance.getEntriesByType('resource')
      .map((r) => [r.name.split('/').pop(), r.responseEnd])),
    bare: window.bareFirstFrameMs, game: window.Module && Module.stackfoldFirstFrameMs,
  }));
  await context.close();
  return seen;
}

const browserPath = process.env.STACKFOLD_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, args, headless: true });
const gameServer = await servePage(gameDir);
const bareServer = await servePage(bareDir);
const bare = [], game = [], bare4g = [], game4g = [], marks = {};
try {
  await open(browser, bareServer.url, 'window.bareFirstFrameMs');  // the browser's own start-up, not counted
  for (let i = 0; i < repeats; i++) {
    bare.push((await open(browser, bareServer.url, 'window.bareFirstFrameMs')).bare);
    const seen = await open(browser, gameServer.url, 'window.Module && Module.stackfoldFirstFrameMs');
    game.push(seen.game);
    for (const [name, at] of Object.entries({ ...seen.marks, ...Object.fromEntries(
      Object.entries(seen.files).filter(([n]) => n.startsWith('stackfold.')).map(([n, t]) => [`${n} downloaded`, t])) })) {
      (marks[name] = marks[name] || []).push(at);
    }
  }
  for (let i = 0; i < Math.ceil(repeats / 2); i++) {
    bare4g.push((await open(browser, bareServer.url, 'window.bareFirstFrameMs', FOUR_G)).bare);
    game4g.push((await open(browser, gameServer.url, 'window.Module && Module.stackfoldFirstFrameMs', FOUR_G)).game);
  }
} finally {
  gameServer.close();
  bareServer.close();
  await browser.close();
}
console.log(JSON.stringify({ bare: median(bare), game: median(game), bare4g: median(bare4g), game4g: median(game4g),
  marks: Object.fromEntries(Object.entries(marks).map(([n, v]) => [n, median(v)]).sort((a, b) => a[1] - b[1])) }));
