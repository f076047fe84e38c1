// The studio's dashboard in a real headless browser (Debian's chromium, driven by playwright-core
// from web/node_modules): a real studio on a free loopback port with SQLite in a temp folder takes
// logs and play events over HTTP, then the browser logs in (a wrong token first), finds an
// uploaded message by its text, sees a message holding <script> as text (nothing of it runs), and
// finds a bar per level in the level chart with the bot's rate beside it.
//   node dashboard_browser_test.mjs STUDIO_BINARY REPOSITORY [SCREENSHOT_DIR]
// Exits 77 (skipped) where chromium or its driver is missing.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [studioBinary, repository, shotArg] = process.argv.slice(2);
const shotDir = path.resolve(shotArg || path.join(os.tmpdir(), 'studio-screenshots'));
const TOKEN = 'dashboard-test-token-0123456789';
const GAME = 'game-1';

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok' : 'FAILED'} - ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(77);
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

// Starts the studio and resolves with its port once it says it serves.
function startStudio(folder) {
  writeFileSync(path.join(folder, 'games.json'), JSON.stringify({ [GAME]: 'Stackfold' }));
  writeFileSync(path.join(folder, 'token'), TOKEN + '\n');
  chmodSync(path.join(folder, 'token'), 0o600);
  writeFileSync(path.join(folder, 'report.json'), JSON.stringify({ levels: [
    { level: 0, winRate: 1.0 }, { level: 1, winRate: 0.95 }, { level: 2, winRate: 0.1 }] }));
  const studio = spawn(studioBinary, ['--port', '0', '--data', folder, '--games', path.join(folder, 'games.json'),
    '--token-file', path.join(folder, 'token'), '--bot-report', path.join(folder, 'report.json')],
  { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    studio.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ studio, port: Number(port[1]) });
    });
    studio.on('exit', (code) => reject(new Error(`the studio ended with ${code} before serving`)));
  });
}

async function post(base, route, body) {
  const reply = await fetch(base + route, { method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body) });
  if (reply.status !== 200) throw new Error(`${route}: ${reply.status} ${await reply.text()}`);
}

async function main() {
  const executablePath = findBrowser();
  if (!executablePath) skip('no chromium on PATH and STACKFOLD_CHROMIUM is not set (./run setup installs it)');
  const driver = path.join(repository, 'web', 'node_modules', 'playwright-core', 'index.mjs');
  const { chromium } = await import(pathToFileURL(driver)).catch(() => skip('playwright-core is not installed (./run setup runs npm ci in web/)'));
  mkdirSync(shotDir, { recursive: true });
  const folder = mkdtempSync(path.join(os.tmpdir(), 'stackfold-studio-dashboard-'));
  const { studio, port } = await startStudio(folder);
  const base = `http://127.0.0.1:${port}`;
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath, args, headless: true, timeout: 60000 });
  try {
    const log = (type, message) => post(base, '/api/ClientCommunicationApi', { LogType: type, Message: message, GUID: GAME, DeviceModel: 'Pixel 7' });
    await log('Log', 'level 3 started');
    await log('Warning', 'the tester found this: 42 stacks');
    await log('Exception', 'NullReferenceException: no node\n  at GridSearch.Find\n  at StackManager.Drop');
    await log('Log', '<script>window.pwned = 1</script><img src=x onerror="window.pwned = 2">');
    const event = (id, kind, level) => ({ id, install: 'i-1', session: 's-1', build: '0.9.0', kind, level, at: Math.floor(Date.now() / 1000) });
    await post(base, '/api/events', { game: GAME, events: [
      event('a', 'LevelStarted', 0), event('b', 'LevelCompleted', 0),
      event('c', 'LevelStarted', 1), event('d', 'LevelCompleted', 1),
      event('e', 'LevelStarted', 2), event('f', 'LevelCompleted', 2), event('g', 'LevelStarted', 2),
      { ...event('h', 'LevelFailed', 2), reason: 'NoMoreMoves' }] });

    const context = await browser.newContext({ viewport: { width: 1200, height: 900 } });
    const page = await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));

    await page.goto(base + '/logs');
    check('the dashboard asks for the token first', new URL(page.url()).pathname === '/login', page.url());
    await page.fill('input[name=token]', 'not-the-token');
    await page.click('button');
    const refusal = await page.textContent('[role=alert]').catch(() => '');
    check('a wrong token is refused', refusal.includes('not the studio'), refusal);
    check('a wrong token gives no session', (await context.cookies()).length === 0);

    await page.fill('input[name=token]', TOKEN);
    await page.click('button');
    await page.waitForURL('**/logs');
    const [cookie] = await context.cookies();
    check('the session cookie is HttpOnly and SameSite', cookie && cookie.httpOnly && cookie.sameSite === 'Strict',
      cookie ? `httpOnly ${cookie.httpOnly}, sameSite ${cookie.sameSite}` : 'no cookie');
    check('the cookie is not readable by the page', (await page.evaluate(() => document.cookie)) === '');

    await page.fill('input[name=q]', 'tester found');
    await page.click('form[action="/logs"] button');
    const rows = await page.locator('tr.log').allTextContents();
    check('an uploaded message is found by its text', rows.length === 1 && rows[0].includes('the tester found this: 42 stacks'),
      JSON.stringify(rows));

    await page.goto(base + '/logs?type=Exception');
    const trace = await page.locator('pre.trace').first().textContent().catch(() => '');
    check('an exception shows with its trace', trace.includes('at GridSearch.Find') && trace.includes('at StackManager.Drop'), trace);

    await page.goto(base + '/logs');
    const texts = await page.locator('pre.message').allTextContents();
    check('a message holding <script> shows as text',
      texts.some((t) => t.includes('<script>window.pwned = 1</script>')), JSON.stringify(texts));
    check('nothing of it runs', (await page.evaluate(() => window.pwned)) === undefined &&
      (await page.locator('main script, main img').count()) === 0);
    await page.screenshot({ path: path.join(shotDir, 'studio-logs.png'), fullPage: true });

    await page.click('nav >> text=Levels');
    const bars = await page.locator('svg#winrate rect.bar').count();
    const ticks = await page.locator('svg#winrate rect.bot').count();
    check('the level chart has a bar per level and the bot beside each', bars === 3 && ticks === 3, `${bars} bars, ${ticks} bot ticks`);
    const marked = await page.locator('tr.mark').allTextContents();
    check('the level where players and bot disagree most is marked (level 2, shown as 3)', marked.length === 1 && marked[0].startsWith('3'),
      JSON.stringify(marked));
    await page.screenshot({ path: path.join(shotDir, 'studio-levels.png'), fullPage: true });

    await page.click('nav >> text=Players');
    const cohort = await page.locator('table#cohorts tr').count();
    check('the players page shows the install cohort', cohort === 2, `${cohort} rows`);
    const footer = await page.textContent('footer');
    check('the database size is shown', /SQLite, [\d.]+ (KiB|MiB)/.test(footer), footer);
    await page.screenshot({ path: path.join(shotDir, 'studio-players.png'), fullPage: true });

    await page.click('text=Log out');
    await page.goto(base + '/levels');
    check('after logging out the pages want the token again', new URL(page.url()).pathname === '/login');
    check('no script errors on the pages', pageErrors.length === 0, pageErrors.join(' | '));
  } finally {
    await browser.close();
    studio.kill('SIGTERM');
    rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((e) => check('the dashboard test ran to its end', false, e.message)).finally(() => {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
});
