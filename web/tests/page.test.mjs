// The laboratory's page in headless Chromium, opened from file://: it shows
// what the desktop shows, from the same model, and makes no request.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { DESKTOP, PAGE, PAGE_URL, ROOT, desktopEvents, desktopWindow, launch, openPage, shownTable } from './harness.mjs';

const require = createRequire(import.meta.url);
const SHOTS = process.env.KESTRAVO_WEB_SHOTS || join(ROOT, 'build-web/screenshots');
const BUILT_INS = JSON.parse(execFileSync('node', ['-e',
  `require(${JSON.stringify(PAGE.replace(/kestravo\.html$/, 'kestravo-core.js'))})().then(m => console.log(m.builtIns()))`],
  { encoding: 'utf8' }));

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Every page of a test: no request but the file, no script error.
async function closeClean(page) {
  assert.deepEqual(page.foreign, [], 'the page made no request');
  assert.deepEqual(page.errors, [], 'no script error');
  await page.context().close();
}

function windowParts(text) {
  const lines = text.split('\n');
  lines.pop(); // after the last newline
  const gamma = lines.pop();
  return { table: lines.join('\n') + '\n', gamma };
}

describe('the desktop\'s numbers', () => {
  test('eventsTsv() is the command line\'s --print-events for every built-in and language', async () => {
    assert.ok(BUILT_INS.length >= 6);
    const page = await openPage(browser);
    for (const lang of ['fr', 'en']) {
      await page.evaluate((code) => window.kestravo.setLanguage(code), lang);
      for (const name of BUILT_INS) {
        const error = await page.evaluate((n) => window.kestravo.open(n), name);
        assert.equal(error, '', name);
        const tsv = await page.evaluate(() => window.kestravo.eventsTsv());
        assert.equal(tsv, desktopEvents(name, lang), `${name} in ${lang}`);
      }
    }
    await closeClean(page);
  });

  test('the table shown is the window\'s for an observer, Galileo, a time and a quantity', async () => {
    const cases = [
      { lang: 'fr', name: 'jumeaux', options: ['--frame', '1'], act: (k) => k.setObserver(k.state().frames[1].name) },
      { lang: 'en', name: 'train-einstein', options: ['--galilee', '--frame', '1'],
        act: (k) => { k.setPhysics('galilee'); k.setObserver(k.state().frames[1].name); } },
      { lang: 'fr', name: 'perche-grange', options: ['--beta', '0.3', '--time', '2'],
        act: (k) => { k.setObserver(0.3); k.setTime(2); } },
      { lang: 'en', name: 'doppler', options: ['--beta', '-0.45'], act: (k) => k.setObserver(-0.45) },
    ];
    // A quantity moved, where the scenario has one.
    const withQuantity = JSON.parse(execFileSync('node', ['-e', `
      require(${JSON.stringify(PAGE.replace(/kestravo\.html$/, 'kestravo-core.js'))})().then(m => {
        const out = [];
        for (const name of JSON.parse(m.builtIns())) {
          const s = new m.Session(); s.open(name);
          const q = JSON.parse(s.state()).quantities[0];
          if (q) out.push({ name, q: q.name, value: (q.min + 2 * q.max) / 3 });
        }
        console.log(JSON.stringify(out));
      })`], { encoding: 'utf8' }));
    assert.ok(withQuantity.length > 0, 'a built-in has quantities');
    for (const { name, q, value } of withQuantity.slice(0, 2))
      cases.push({ lang: 'fr', name, options: ['--set', `${q}=${value}`], act: (k, a) => k.setQuantity(a.q, a.value), q, value });

    for (const c of cases) {
      const page = await openPage(browser, { query: `lab=${c.name}&lang=${c.lang}` });
      await page.evaluate(([source, args]) => {
        // eslint-disable-next-line no-new-func
        return new Function('k', 'a', `return (${source})(k, a)`)(window.kestravo, args);
      }, [c.act.toString(), { q: c.q, value: c.value }]);
      const desktop = windowParts(desktopWindow(c.lang, c.name, c.options));
      assert.equal(await shownTable(page), desktop.table, `${c.name} ${c.options.join(' ')}`);
      assert.equal(await page.textContent('#gamma'), desktop.gamma, `${c.name}: β and γ`);
      assert.equal(await page.evaluate(() => window.kestravo.tableTsv()), desktop.table);
      await closeClean(page);
    }
  });
});

describe('links', () => {
  test('a shared link brings back the scenario, quantities, observer, physics and time', async () => {
    const page = await openPage(browser, { query: 'lab=jumeaux' });
    const before = await page.evaluate(() => {
      const k = window.kestravo;
      const q = k.state().quantities[0];
      k.setQuantity(q.name, (q.min + q.max) / 2);
      k.setPhysics('galilee');
      k.setObserver(0.37);
      k.setTime((k.state().times.from + k.state().times.to) / 3);
      return k.state();
    });
    const link = await page.evaluate(() => window.kestravo.shareLink());
    assert.ok(link.startsWith(PAGE_URL + '?lab=jumeaux#k='), link.slice(0, 80));
    const tsv = await page.evaluate(() => window.kestravo.eventsTsv());
    await closeClean(page);

    const again = await openPage(browser, { query: 'lab=jumeaux', hash: link.split('#')[1] });
    const after = await again.evaluate(() => window.kestravo.state());
    for (const key of ['physics', 'frame', 'beta', 'time', 'quantities', 'title', 'timeText', 'betaText'])
      assert.deepEqual(after[key], before[key], key);
    assert.equal(await again.evaluate(() => window.kestravo.eventsTsv()), tsv);
    assert.equal(await again.isHidden('#message'), true);
    await closeClean(again);
  });

  test('"Partager" copies the link, and says so', async () => {
    const page = await openPage(browser, { query: 'lab=doppler', permissions: ['clipboard-read', 'clipboard-write'] });
    await page.evaluate(() => window.kestravo.setObserver(0.25));
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('live').textContent.startsWith('Lien copié'));
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, await page.evaluate(() => window.kestravo.shareLink()));
    await closeClean(page);
  });

  test('a damaged or too long link says so and opens the default scenario', async () => {
    const expected = { 'k=AAAA-not-deflate': /abîmé/, 'k=%%%': /abîmé/, [`k=${'A'.repeat(300 * 1024)}`]: /trop long/ };
    for (const [hash, message] of Object.entries(expected)) {
      const page = await openPage(browser, { hash });
      assert.match(await page.textContent('#message'), message);
      assert.equal(await page.evaluate(() => window.kestravo.state().title),
        await page.evaluate(() => { const k = window.kestravo; k.open('train-einstein'); return k.state().title; }));
      await closeClean(page);
    }
  });

  test('?lab= names a built-in; an unknown one gives the reader\'s message', async () => {
    const page = await openPage(browser, { query: 'lab=dilatation&lang=en' });
    assert.equal(await page.evaluate(() => window.kestravo.eventsTsv()), desktopEvents('dilatation', 'en'));
    assert.equal(await page.inputValue('#builtins'), 'dilatation');
    await closeClean(page);
    const wrong = await openPage(browser, { query: 'lab=nothing-here' });
    assert.notEqual((await wrong.textContent('#message')).trim(), '');
    await closeClean(wrong);
  });
});

describe('files', () => {
  const dir = mkdtempSync(join(tmpdir(), 'kestravo-web-'));
  // The desktop's message for a file, without its "kestravo : " prefix.
  function desktopRefusal(file) {
    const run = spawnSync(DESKTOP, ['--lab', file, '--print-events', '--lang', 'fr'],
      { cwd: dir, encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    assert.notEqual(run.status, 0, `the desktop refuses ${file}`);
    return run.stderr.trim().replace(/^kestravo : /, '');
  }

  test('a refused file shows the reader\'s message and keeps the scenario shown', async () => {
    const bad = {
      'titre.kestravo': '{"title": 3}',
      'coupe.kestravo': '{"title": {"fr": "x"',
      'vide.kestravo': '',
    };
    const page = await openPage(browser, { query: 'lab=doppler' });
    const tsv = await page.evaluate(() => window.kestravo.eventsTsv());
    for (const [name, text] of Object.entries(bad)) {
      writeFileSync(join(dir, name), text);
      await page.setInputFiles('#file', join(dir, name));
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      assert.equal((await page.textContent('#message')).trim(), desktopRefusal(name), name);
      assert.equal(await page.evaluate(() => window.kestravo.eventsTsv()), tsv);
      await page.evaluate(() => { document.getElementById('message').hidden = true; });
    }
    // Over the cap: refused before it is read.
    writeFileSync(join(dir, 'grand.kestravo'), Buffer.alloc(1024 * 1024 + 10, 32));
    await page.setInputFiles('#file', join(dir, 'grand.kestravo'));
    await page.waitForFunction(() => !document.getElementById('message').hidden);
    assert.equal((await page.textContent('#message')).trim(), desktopRefusal('grand.kestravo'));
    assert.equal(await page.evaluate(() => window.kestravo.eventsTsv()), tsv);
    await closeClean(page);
  });

  test('a good file opens; "Enregistrer" downloads the scenario shown', async () => {
    const page = await openPage(browser, { query: 'lab=jumeaux' });
    const q = await page.evaluate(() => {
      const k = window.kestravo;
      const first = k.state().quantities[0];
      k.setQuantity(first.name, first.max);
      return first;
    });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    const saved = join(dir, download.suggestedFilename());
    await download.saveAs(saved);
    assert.match(download.suggestedFilename(), /\.kestravo$/);
    const expected = desktopEvents(saved, 'fr');
    assert.equal(expected, desktopEvents('jumeaux', 'fr', [[q.name, q.max]]));
    const other = await openPage(browser, { query: 'lab=doppler' });
    await other.setInputFiles('#file', saved);
    await other.waitForFunction((t) => window.kestravo.eventsTsv() === t, expected);
    assert.equal(await other.isHidden('#message'), true);
    await closeClean(other);
    await closeClean(page);
  });
});

describe('every screen, every hand', () => {
  mkdirSync(SHOTS, { recursive: true });
  for (const [width, height] of [[360, 640], [1024, 768], [1920, 1080]]) {
    test(`${width}x${height}: the scene and the diagram drawn, no page overflow`, async () => {
      const page = await openPage(browser, { viewport: { width, height }, query: 'lab=train-einstein' });
      await page.evaluate(() => window.kestravo.setTime(3));
      await page.screenshot({ path: join(SHOTS, `kestravo-${width}x${height}.png`), fullPage: true });
      const layout = await page.evaluate(() => {
        const box = (sel) => document.querySelector(sel).getBoundingClientRect().toJSON();
        // How much of a canvas is not plain ground: drawn lines, clocks, text.
        const inked = (id) => {
          const c = document.getElementById(id);
          const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
          let n = 0;
          for (let i = 0; i < data.length; i += 4) if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) ++n;
          return n / (data.length / 4);
        };
        return { scroll: document.documentElement.scrollWidth, inner: window.innerWidth,
          scene: box('#scene'), diagram: box('#diagram'), table: box('.table-scroll'),
          sceneInk: inked('scene'), diagramInk: inked('diagram') };
      });
      assert.ok(layout.scroll <= layout.inner, `no sideways scrolling (${layout.scroll} > ${layout.inner})`);
      for (const v of ['scene', 'diagram']) {
        assert.ok(layout[v].width > 200 && layout[v].height > 150, `${v} is shown`);
        assert.ok(layout[v].right <= width + 0.5, `${v} inside the page`);
        assert.ok(layout[v + 'Ink'] > 0.005 && layout[v + 'Ink'] < 0.6, `${v} is drawn (${layout[v + 'Ink']})`);
      }
      if (width < 1000) {
        assert.ok(layout.scene.bottom <= layout.diagram.top, 'the diagram under the scene');
        assert.ok(layout.diagram.bottom <= layout.table.top, 'the table under the diagram');
      } else {
        assert.ok(Math.abs(layout.scene.top - layout.diagram.top) < 1, 'side by side');
      }
      await closeClean(page);
    });
  }

  test('presentation: the views and the time alone, larger, Escape leaves', async () => {
    const page = await openPage(browser, { viewport: { width: 1920, height: 1080 } });
    const size = () => page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize));
    const normal = await size();
    await page.click('#present');
    assert.equal(await page.getAttribute('#present', 'aria-pressed'), 'true');
    assert.ok(await size() > normal);
    assert.equal(await page.isHidden('.table'), true);
    assert.equal(await page.isVisible('#play'), true);
    await page.keyboard.press('Escape');
    assert.equal(await page.getAttribute('#present', 'aria-pressed'), 'false');
    assert.equal(await page.isVisible('.table'), true);
    await closeClean(page);
  });

  test('touch: a tap on a row of the table moves the time to its event', async () => {
    const page = await openPage(browser, { viewport: { width: 360, height: 640 }, query: 'lab=train-einstein',
      touch: true });
    const row = page.locator('#events tbody tr').nth(3);
    await row.scrollIntoViewIfNeeded();
    await row.tap();
    assert.equal(await row.getAttribute('aria-current'), 'true');
    // The reference frame's time of the event, as its row writes it.
    const written = (await row.locator('td').first().textContent()).replace(/\s/g, '').replace(',', '.');
    const time = await page.evaluate(() => window.kestravo.state().time);
    assert.ok(Math.abs(time - Number(written)) < 1e-6, `${time} ≈ ${written}`);
    await closeClean(page);
  });
});

describe('accessibility', () => {
  test('keyboard only: every control reached by Tab with its focus ring, the time\'s keys, the β slider spoken', async () => {
    const page = await openPage(browser, { query: 'lab=train-einstein' });
    // Tab from the top until the focus comes round again.
    const reached = [];
    for (let i = 0; i < 80; ++i) {
      await page.keyboard.press('Tab');
      const focus = await page.evaluate(() => {
        const el = document.activeElement;
        // Past the last control the focus leaves the page.
        const again = el === document.body || el.dataset.reached === 'yes';
        el.dataset.reached = 'yes';
        const style = getComputedStyle(el.type === 'file' ? el.parentElement : el);
        return { again, id: el.id || el.tagName, ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
      });
      if (focus.again) break;
      reached.push(focus);
    }
    const ids = reached.map((r) => r.id);
    const quantities = await page.evaluate(() => window.kestravo.state().quantities.map((q) => 'quantity-' + q.name));
    for (const id of ['builtins', 'file', 'save', 'share', 'present', 'language', 'observer', 'beta', 'einstein',
      'restart', 'back', 'play', 'forward', 'end', 'time', ...quantities, 'copy', 'tableRegion'])
      assert.ok(ids.includes(id), `${id} reached by Tab (${ids.join(', ')})`);
    for (const r of reached) assert.ok(r.ring, `${r.id} shows its focus`);

    // The time's keys where no control takes them.
    const times = await page.evaluate(() => window.kestravo.state().times);
    await page.focus('#play');
    await page.keyboard.press('End');
    assert.equal(await page.evaluate(() => window.kestravo.state().time), times.to);
    await page.keyboard.press('Home');
    assert.equal(await page.evaluate(() => window.kestravo.state().time), times.from);
    await page.keyboard.press('ArrowRight');
    assert.ok(await page.evaluate(() => window.kestravo.state().time) > times.from);
    assert.match(await page.textContent('#live'), /t′ = /);

    // The β slider by its keys, its value spoken with γ.
    await page.focus('#beta');
    await page.evaluate(() => window.kestravo.setObserver(0.59));
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.getAttribute('#beta', 'aria-valuetext'), 'β = 0,60 ; γ = 1,25');
    assert.match(await page.textContent('#live'), /^Observateur : .*, β = 0,60, γ = 1,25/);

    // Play and pause from the keyboard: said, and the readings when paused.
    await page.focus('#play');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('play').textContent === 'Pause');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /^Pause, t = /.test(document.getElementById('live').textContent));
    assert.match(await page.textContent('#live'), /Horloges : .* lit /);
    await closeClean(page);
  });

  test('axe-core finds no serious or critical violation, in French and English, at every size', async () => {
    const axe = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    for (const [lang, viewport] of [['fr', { width: 360, height: 640 }], ['en', { width: 1920, height: 1080 }]]) {
      const page = await openPage(browser, { query: `lab=jumeaux&lang=${lang}`, viewport });
      await page.addScriptTag({ content: axe });
      const violations = await page.evaluate(async () => {
        const result = await window.axe.run(document);
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')}`);
      });
      assert.deepEqual(violations, [], lang);
      assert.equal(await page.getAttribute('html', 'lang'), lang);
      await closeClean(page);
    }
  });

  test('the embedding API tells of time and observer changes', async () => {
    const page = await openPage(browser, { query: 'lab=jumeaux' });
    const seen = await page.evaluate(() => {
      const k = window.kestravo;
      const events = [];
      k.addEventListener('timechange', (e) => events.push(['time', e.detail.time]));
      k.addEventListener('observerchange', (e) => events.push(['observer', e.detail.frame, e.detail.beta]));
      k.setTime(1);
      k.setObserver(k.state().frames[1].name);
      k.setObserver(0.5);
      return { events, unknown: k.setObserver('no such frame'), physics: k.setPhysics('aristote') };
    });
    assert.deepEqual(seen.events.map((e) => e[0]), ['time', 'observer', 'observer']);
    assert.equal(seen.events[0][1], 1);
    assert.equal(seen.events[1][1], 1);
    assert.deepEqual(seen.events[2].slice(1), [-1, 0.5]);
    assert.equal(seen.unknown, false);
    assert.equal(seen.physics, false);
    await closeClean(page);
  });
});
