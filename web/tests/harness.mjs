// The browser tests' harness: Debian's Chromium headless, driven by
// playwright-core, the page opened from file:// with every other request
// refused and recorded; the desktop's answers from the programs built in
// build/ to compare with.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(here, '../..');
export const PAGE = process.env.KESTRAVO_WEB_HTML || join(ROOT, 'build-web/kestravo.html');
export const PAGE_URL = pathToFileURL(PAGE).href;
const BUILD = process.env.KESTRAVO_BUILD_DIR || join(ROOT, 'build');
export const DESKTOP = process.env.KESTRAVO_BINARY || join(BUILD, 'kestravo');
export const LAB_TABLE = process.env.KESTRAVO_LAB_TABLE || join(BUILD, 'tools/lab_table');

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = join(dir, name);
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

export async function launch() {
  const executablePath = process.env.CHROMIUM || onPath('chromium') || onPath('chromium-browser');
  if (!executablePath) throw new Error('no chromium on PATH');
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--font-render-hinting=none'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath, args, headless: true });
}

// A page of its own context at `viewport`, `query` and `hash` added to the
// file's address; resolves once the page says it drew its first frame.
// `page.foreign` lists every request that was not the file itself.
export async function openPage(browser, { query = '', hash = '', viewport = { width: 1280, height: 800 },
  locale = 'fr-FR', touch = false, permissions = [] } = {}) {
  const context = await browser.newContext({ viewport, locale, hasTouch: touch, isMobile: touch, permissions });
  const page = await context.newPage();
  page.foreign = [];
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.split(/[?#]/)[0] === PAGE_URL) return route.continue();
    page.foreign.push(url);
    return route.abort();
  });
  page.on('request', (request) => {
    const url = request.url();
    if (url.split(/[?#]/)[0] !== PAGE_URL && !url.startsWith('data:') && !url.startsWith('blob:')) page.foreign.push(url);
  });
  await page.goto(PAGE_URL + (query ? '?' + query : '') + (hash ? '#' + hash : ''));
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  return page;
}

// What the desktop prints: `kestravo --lab NAME --print-events --lang LANG`.
export function desktopEvents(name, lang, sets = []) {
  const args = ['--lab', name, '--print-events', '--lang', lang];
  for (const [k, v] of sets) args.push('--set', `${k}=${v}`);
  return execFileSync(DESKTOP, args, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
}

// What the desktop's laboratory window shows: its table as it copies it,
// then its "β = …   γ = …" line.
export function desktopWindow(lang, name, options = []) {
  return execFileSync(LAB_TABLE, [lang, name, ...options], { encoding: 'utf8',
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
}

// The page's table as shown, header cells and cells, tab-separated.
export async function shownTable(page) {
  return page.evaluate(() => {
    const lines = [];
    for (const row of document.querySelectorAll('#events tr')) {
      const cells = [...row.querySelectorAll('th, td')].map((c) => c.textContent);
      lines.push(cells.join('\t'));
    }
    return lines.join('\n') + '\n';
  });
}
