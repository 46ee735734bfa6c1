// The laboratory's physics as the WebAssembly build computes it, under
// Node.js: the same facts the native tests check on the desktop's build.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { PAGE } from './harness.mjs';

const require = createRequire(import.meta.url);
let core;
before(async () => { core = await require(PAGE.replace(/kestravo\.html$/, 'kestravo-core.js'))(); });

function session(name, lang = 'fr') {
  const s = new core.Session();
  s.setLanguage(lang);
  assert.equal(s.open(name), '', name);
  return s;
}
const parse = (text) => JSON.parse(text);

test('γ is 1/√(1−β²) for Einstein and 1 for Galileo, for any observer', () => {
  const s = session('train-einstein');
  for (const beta of [-0.9, -0.6, 0, 0.3, 0.6, 0.99]) {
    s.setFreeBeta(beta);
    assert.ok(Math.abs(parse(s.state()).gamma - 1 / Math.sqrt(1 - beta * beta)) < 1e-12, `β = ${beta}`);
  }
  s.setPhysics('galilee');
  s.setFreeBeta(0.6);
  assert.equal(parse(s.state()).gamma, 1);
});

test('light goes at c in every frame in Einstein\'s physics, not in Galileo\'s', () => {
  for (const name of JSON.parse(core.builtIns())) {
    const s = session(name);
    for (const beta of [-0.5, 0.45]) {
      s.setFreeBeta(beta);
      for (const line of parse(s.diagram()).lines.filter((l) => l.kind === 'light')) {
        const [[t0, x0], [t1, x1]] = line.points;
        assert.ok(Math.abs(Math.abs(x1 - x0) - Math.abs(t1 - t0)) < 1e-9 * (1 + Math.abs(t1 - t0)), name);
      }
    }
  }
  const g = session('train-einstein');
  g.setPhysics('galilee');
  g.setFreeBeta(0.5);
  const speeds = parse(g.diagram()).lines.filter((l) => l.kind === 'light')
    .map(({ points: [[t0, x0], [t1, x1]] }) => Math.abs((x1 - x0) / (t1 - t0)));
  assert.ok(speeds.some((v) => Math.abs(v - 1) > 0.1), 'Galileo: light not at c for a moving observer');
});

test('the travelling twin comes back younger; Galileo gives both the same age', () => {
  // The readings of both clocks at the last event they share: the meeting.
  const ages = (physics) => {
    const s = session('jumeaux', 'en');
    s.setPhysics(physics);
    const table = parse(s.table());
    const clocks = table.headers.map((h, i) => (h.startsWith('τ (') ? i : -1)).filter((i) => i >= 0);
    assert.equal(clocks.length, 2);
    const shared = table.rows.filter((r) => clocks.every((i) => r.cells[i] !== ''));
    const last = shared[shared.length - 1];
    return clocks.map((i) => Number(last.cells[i].replace(/,/g, '')));
  };
  const [earth, traveller] = ages('einstein');
  assert.ok(traveller < earth - 1, `${traveller} < ${earth}`);
  const [a, b] = ages('galilee');
  assert.ok(Math.abs(a - b) < 1e-6, `${a} = ${b}`);
});

test('a moving train is shorter by γ in the scene', () => {
  const s = session('train-einstein');
  s.chooseFrame(1);
  const rest = parse(s.scene()).trains.map((t) => t.front - t.rear);
  s.chooseFrame(0);
  const gamma = parse(s.state()).frames[1].beta;
  const moving = parse(s.scene()).trains.map((t) => t.front - t.rear);
  const g = 1 / Math.sqrt(1 - gamma * gamma);
  rest.forEach((length, i) => assert.ok(Math.abs(moving[i] - length / g) < 1e-9, `${moving[i]} = ${length} / ${g}`));
});

test('bad bytes never throw: the reader\'s message, the scenario kept', () => {
  const s = session('doppler');
  const before = s.eventsTsv();
  for (const bytes of ['', '{', 'null', '{"frames": []}', '['.repeat(200000), '\u0000\uffff', '{"title":"\ud800"}']) {
    const error = s.open(bytes);
    assert.equal(typeof error, 'string');
    assert.notEqual(error, '', JSON.stringify(bytes.slice(0, 20)));
    assert.equal(s.eventsTsv(), before);
  }
  assert.notEqual(s.refuseFile('x.kestravo', 5e6), '');
});
