// The browser page's figures beside their goals, in headless Chromium:
//   size        build-web/kestravo.html (goal 3 MB);
//   first frame from the page's start to its first frame drawn, median of
//               5 openings from file:// (goal 1.5 s);
//   play        the page's work for one played frame at 1920 x 1080 (the
//               session's step, the scene and the diagram drawn), 95th
//               percentile over 240 frames, for each built-in (goal 4 ms)
//               and for a scenario at the reader's caps of pulses and
//               receptions (goal 16 ms).
//   ratio       with --desktop: the page's median played frame for the
//               scenario at the caps over the desktop laboratory's
//               ("laboratory played frame" of kestravo_bench --laboratory,
//               the same scenario, 1920 x 1080), measured in the same run.
// Headless Chromium draws in software and this machine's cores are shared:
// the figures are the page's own work, not the compositor's.
//   node bench/web_bench.mjs        (after scripts/build_web.sh and npm ci in web/)
import { execFileSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const { launch, openPage, PAGE } = await import(pathToFileURL(join(ROOT, 'web/tests/harness.mjs')).href);

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(v.length * p))];
const row = (what, value, unit, goal) =>
  console.log(`${what.padEnd(34)} ${value.toFixed(2).padStart(9)} ${unit.padEnd(3)} (goal: ${goal} ${unit})  ${value <= goal ? 'met' : 'MISSED'}`);

// 20 clocks (10 on the rails, 10 in the train), 10 sources flashing 100
// times to the right: 1000 pulses and some 20000 receptions, the caps.
function busyScenario() {
  const name = (fr) => ({ fr, en: fr });
  const objects = [];
  for (let i = 0; i < 20; ++i)
    objects.push({ kind: 'clock', id: `c${i}`, name: name(`horloge ${i}`), frame: i % 2 ? 'train' : 'rails', x: 2 * i });
  for (let i = 0; i < 10; ++i)
    objects.push({ kind: 'blinker', id: `s${i}`, name: name(`source ${i}`), frame: 'rails', x: -5 - i, period: 0.5,
      from: 0, until: 49.5, direction: 'right' });
  return JSON.stringify({ format: 'kestravo-scenario', version: 1, title: name('banc d\'essai'), units: 'seconds',
    physics: 'einstein', frames: [{ id: 'rails', name: name('rails'), beta: 0 }, { id: 'train', name: name('train'), beta: 0.6 }],
    objects });
}

const size = statSync(PAGE).size / (1024 * 1024);
row('file size', size, 'MB', 3);

const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(browser, { viewport: { width: 1920, height: 1080 } });
    firsts.push(Number(await page.evaluate(() => document.documentElement.dataset.firstFrame)) / 1000);
    await page.context().close();
  }
  row('open to first frame (median)', median(firsts), 's', 1.5);

  const names = await (async () => {
    const page = await openPage(browser);
    const list = await page.evaluate(() => window.kestravo.builtIns());
    await page.context().close();
    return list;
  })();
  const played = async (open) => {
    const page = await openPage(browser, { viewport: { width: 1920, height: 1080 } });
    const error = await page.evaluate(open);
    if (error) throw new Error(error);
    await page.evaluate(() => { window.kestravo.setTime(window.kestravo.state().times.from); window.kestravo.play(); });
    await page.waitForFunction(() => {
      const k = window.kestravo;
      // Played on to the end and again, until 240 frames were drawn.
      if (k.frameTimes().length >= 240) return true;
      if (k.state().time >= k.state().times.to) { k.setTime(k.state().times.from); k.play(); }
      return false;
    }, null, { polling: 100, timeout: 120000 });
    await page.evaluate(() => window.kestravo.pause());
    const times = await page.evaluate(() => window.kestravo.frameTimes());
    await page.context().close();
    return { p95: percentile(times, 0.95), median: median(times) };
  };
  for (const name of names)
    row(`play p95, ${name}`, (await played(new Function(`return window.kestravo.open(${JSON.stringify(name)})`))).p95, 'ms', 4);
  const busy = await played(new Function(`return window.kestravo.open(${JSON.stringify(busyScenario())})`));
  row('play p95, scenario at the caps', busy.p95, 'ms', 16);
  const desktopBench = join(ROOT, 'build/bench/kestravo_bench');
  if (process.argv.includes('--desktop') && existsSync(desktopBench)) {
    const out = execFileSync(desktopBench, ['--laboratory'], { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    const desktop = Number((out.match(/^laboratory played frame\s+([\d.]+) ms median/m) || [])[1]);
    if (desktop > 0)
      console.log(`${'page / desktop played frame, caps'.padEnd(34)} ${(busy.median / desktop).toFixed(2).padStart(9)}     (${busy.median.toFixed(3)} ms / ${desktop.toFixed(3)} ms, medians)`);
  }
} finally {
  await browser.close();
}
