// The laboratory's page: it draws what the session computed (the
// laboratory's C++ model compiled to WebAssembly, bound as
// KestravoCore().Session, its JSON described in src/web/Session.h) and turns
// input into the session's calls. No number is worked out here but pixels.
(() => {
  'use strict';

  const TEXTS = {
    fr: {
      skip: 'Aller au laboratoire', tools: 'Scénario et fichier', scenario: 'Scénario',
      openFile: 'Ouvrir un fichier…', save: 'Enregistrer', share: 'Partager',
      language: 'Langue', views: 'La scène et le diagramme d\'espace-temps', controls: 'Commandes',
      observer: 'Observateur', freeBeta: 'β libre', beta: 'Vitesse de l\'observateur', physics: 'Physique', copy: 'Copier le tableau', tableCopied: 'Tableau copié dans le presse-papiers.',
      einstein: 'Einstein', galilee: 'Galilée', restart: 'Recommencer', back: 'Reculer', play: 'Lecture',
      pause: 'Pause', forward: 'Avancer', end: 'Aller à la fin', time: 'Temps de l\'observateur', commentary: 'Commentaire du scénario',
      eventsTable: 'Événements', now: 'maintenant', restartTip: 'Recommencer (Origine)', backTip: 'Reculer (flèche gauche)', forwardTip: 'Avancer (flèche droite)', endTip: 'Aller à la fin (Fin)',
      offline: 'Cette page fonctionne hors ligne : elle ne fait aucune requête réseau, tout est dans ce fichier.',
      sceneLabel: 'Scène du laboratoire', diagramLabel: 'Diagramme d\'espace-temps du laboratoire', present: 'Mode présentation',
      linkCopied: 'Lien copié dans le presse-papiers.',
      linkShown: 'Le lien de ce scénario (copiez-le) :',
      linkTooLong: 'Ce lien est trop long pour un scénario (%1 caractères, au plus %2) : le scénario par défaut est ouvert.',
      linkDamaged: 'Ce lien est abîmé et ne peut pas être lu : le scénario par défaut est ouvert.',
      linkRefused: 'Le scénario de ce lien est refusé : %1. Le scénario par défaut est ouvert.',
      shareTooLong: 'Ce scénario est trop grand pour tenir dans un lien (%1 caractères, au plus %2).',
      moreRows: '… et %1 autres lignes (le tableau complet : kestravo.eventsTsv()).',
      saved: 'Scénario enregistré sous %1.',
      noCore: 'Le calcul du laboratoire n\'a pas pu démarrer dans ce navigateur : %1',
      keysHelp: 'Touches : Origine, Fin, flèches gauche et droite pour le temps ; Échap quitte la présentation.'
    },
    en: {
      skip: 'Skip to the laboratory', tools: 'Scenario and file', scenario: 'Scenario',
      openFile: 'Open a file…', save: 'Save', share: 'Share',
      language: 'Language', views: 'The scene and the spacetime diagram', controls: 'Controls',
      observer: 'Observer', freeBeta: 'free β', beta: 'Observer\'s velocity', physics: 'Physics', copy: 'Copy the table', tableCopied: 'Table copied to the clipboard.',
      einstein: 'Einstein', galilee: 'Galileo', restart: 'Restart', back: 'Step back', play: 'Play',
      pause: 'Pause', forward: 'Step forward', end: 'Go to the end', time: 'Observer\'s time', commentary: 'Scenario commentary',
      eventsTable: 'Events', now: 'now', restartTip: 'Restart (Home)', backTip: 'Step back (left arrow)', forwardTip: 'Step forward (right arrow)', endTip: 'Go to the end (End)',
      offline: 'This page works offline: it makes no network request, everything is in this file.',
      sceneLabel: 'Laboratory scene', diagramLabel: 'Laboratory spacetime diagram', present: 'Presentation mode',
      linkCopied: 'Link copied to the clipboard.',
      linkShown: 'The link to this scenario (copy it):',
      linkTooLong: 'This link is too long for a scenario (%1 characters, at most %2): the default scenario is open.',
      linkDamaged: 'This link is damaged and cannot be read: the default scenario is open.',
      linkRefused: 'The scenario of this link is refused: %1. The default scenario is open.',
      shareTooLong: 'This scenario is too large to fit in a link (%1 characters, at most %2).',
      moreRows: '… and %1 more rows (the whole table: kestravo.eventsTsv()).',
      saved: 'Scenario saved as %1.',
      noCore: 'The laboratory\'s computation could not start in this browser: %1',
      keysHelp: 'Keys: Home, End, left and right arrows for the time; Escape leaves the presentation.'
    }
  };
  const DEFAULT_SCENARIO = 'train-einstein';
  // A link's fragment: longer ones are refused unread.
  const MAX_LINK_CHARS = 256 * 1024;
  const MAX_TABLE_ROWS = 2000;
  const CLOCK_TURN = 10; // units of time for one turn of a clock's hand
  const COLOURS = {
    ink: '#1b1b1b', grid: '#d5d9df', axis: '#5c6370', clock: '#0b57a3', train: '#1d6b2f', traveller: '#7b2a8f',
    mirror: '#4a4f57', light: '#b04a00', event: '#1b1b1b', flash: '#c77700', now: '#b3005f', body: '#dbeedd',
    face: '#ffffff', barn: '#f3e8d2', barnRoof: '#80241c'
  };

  const $ = (id) => document.getElementById(id);
  const format = (pattern, ...args) => pattern.replace(/%(\d)/g, (m, n) => (args[n - 1] !== undefined ? String(args[n - 1]) : m));

  let core = null;
  let session = null;
  let lang = 'fr';
  let state = null;
  let diagramData = null;
  let tableData = null;
  let playing = false;
  let lastTick = 0;
  let presenting = false;
  let shownBuiltIn = '';
  let diagramHits = []; // the events' dots where last drawn, for a tap
  const frameTimes = [];

  const kestravo = new EventTarget();
  window.kestravo = kestravo;
  let resolveReady;
  kestravo.ready = new Promise((resolve) => { resolveReady = resolve; });

  function t(key) { return TEXTS[lang][key] || TEXTS.fr[key] || key; }

  // ---- messages and the live region ----
  function showMessage(text) {
    const box = $('message');
    box.textContent = text;
    box.hidden = !text;
  }
  function announce(text) {
    const live = $('live');
    // A repeated sentence is said again.
    live.textContent = live.textContent === text ? text + '\u00a0' : text;
  }

  // ---- language ----
  function chooseLanguage() {
    const asked = new URLSearchParams(location.search).get('lang');
    if (asked === 'fr' || asked === 'en') return asked;
    const browser = (navigator.languages && navigator.languages[0]) || navigator.language || 'fr';
    return browser.toLowerCase().startsWith('fr') ? 'fr' : 'en';
  }
  function applyLanguage(code) {
    lang = code;
    document.documentElement.lang = code;
    $('language').value = code;
    for (const el of document.querySelectorAll('[data-t]')) {
      el.textContent = t(el.dataset.t);
      if (el.dataset.tip) el.title = t(el.dataset.tip);
      if (el.dataset.tk) el.setAttribute('aria-keyshortcuts', el.dataset.tk === '←' ? 'ArrowLeft' : el.dataset.tk === '→' ? 'ArrowRight' : el.dataset.tk);
    }
    for (const el of document.querySelectorAll('[data-tl]')) el.setAttribute('aria-label', t(el.dataset.tl));
    $('tableRegion').setAttribute('aria-label', t('eventsTable'));
    $('keysHelp').textContent = t('keysHelp');
    if (session) {
      session.setLanguage(code);
      refresh('all');
    }
  }

  // ---- the session ----
  function open(nameOrJson) {
    const error = session.open(nameOrJson);
    if (error) return error;
    shownBuiltIn = JSON.parse(core.builtIns()).includes(nameOrJson) ? nameOrJson : '';
    showMessage('');
    refresh('all');
    return '';
  }

  function refresh(what) {
    state = JSON.parse(session.state());
    if (what === 'all' || what === 'observer') {
      diagramData = JSON.parse(session.diagram());
      tableData = JSON.parse(session.table());
    }
    if (what === 'all') showScenario();
    if (what === 'all' || what === 'observer') {
      showObserver();
      showTable();
    }
    showTime();
    draw();
  }

  function showScenario() {
    $('title').textContent = state.title;
    document.title = 'KESTRAVO — ' + state.title;
    $('commentary').textContent = state.commentary;
    const builtIns = $('builtins');
    // The built-ins by their titles in the language shown.
    if (builtIns.dataset.lang !== lang) {
      builtIns.textContent = '';
      builtIns.add(new Option('—', ''));
      const reader = new core.Session();
      reader.setLanguage(lang);
      for (const name of JSON.parse(core.builtIns())) {
        const title = reader.open(name) ? name : JSON.parse(reader.state()).title;
        builtIns.add(new Option(title, name));
      }
      if (reader.delete) reader.delete();
      builtIns.dataset.lang = lang;
    }
    builtIns.value = shownBuiltIn;
    const box = $('quantities');
    box.textContent = '';
    for (const q of state.quantities) {
      const label = document.createElement('label');
      label.className = 'field grow';
      const caption = document.createElement('span');
      const input = document.createElement('input');
      input.type = 'range';
      input.min = q.min;
      input.max = q.max;
      input.step = (q.max - q.min) / 200 || 'any';
      input.value = q.value;
      input.dataset.quantity = q.name;
      input.id = 'quantity-' + q.name;
      const shown = () => {
        const now = state.quantities.find((o) => o.name === q.name) || q;
        caption.textContent = now.label + ' : ' + now.valueText + (now.unit ? ' ' + now.unit : '');
        input.setAttribute('aria-valuetext', now.valueText + (now.unit ? ' ' + now.unit : ''));
      };
      shown();
      input.addEventListener('input', () => {
        const error = session.setQuantity(q.name, Number(input.value));
        if (error) { showMessage(error); return; }
        showMessage('');
        refresh('observer');
        $('commentary').textContent = state.commentary;
        shown();
      });
      label.append(caption, input);
      box.append(label);
    }
  }

  function showObserver() {
    const select = $('observer');
    select.textContent = '';
    state.frames.forEach((f, i) => select.add(new Option(f.name, String(i))));
    select.add(new Option(t('freeBeta'), '-1'));
    select.value = String(state.frame);
    const beta = $('beta');
    beta.value = state.beta;
    beta.setAttribute('aria-valuetext', state.betaSpoken);
    $('gamma').textContent = state.betaText;
    $(state.physics).checked = true;
    $('scene').setAttribute('aria-label', t('sceneLabel') + ' — ' + state.frameName);
  }

  function showTime() {
    $('timeText').textContent = state.timeText;
    const slider = $('time');
    const span = state.times.to - state.times.from;
    slider.value = String(Math.round(span > 0 ? ((state.time - state.times.from) / span) * 1000 : 0));
    slider.setAttribute('aria-valuetext', state.timeText);
    $('play').textContent = playing ? t('pause') : t('play');
    // The moment described once the picture rests, not at each played frame.
    if (!playing) $('moment').textContent = state.description;
    $('diagram').setAttribute('aria-label', t('diagramLabel') + ' — ' + state.frameName);
  }

  function showTable() {
    const table = $('events');
    const head = table.tHead;
    head.textContent = '';
    const tr = head.insertRow();
    for (const h of tableData.headers) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = h;
      tr.append(th);
    }
    const body = table.tBodies[0];
    body.textContent = '';
    const rows = tableData.rows.slice(0, MAX_TABLE_ROWS);
    const fragment = document.createDocumentFragment();
    rows.forEach((row, i) => {
      const r = document.createElement('tr');
      r.dataset.row = String(i);
      row.cells.forEach((cell, c) => {
        const td = document.createElement(c === 0 ? 'th' : 'td');
        if (c === 0) td.scope = 'row';
        td.textContent = cell;
        r.append(td);
      });
      fragment.append(r);
    });
    body.append(fragment);
    if (tableData.rows.length > rows.length) {
      const r = body.insertRow();
      const td = r.insertCell();
      td.colSpan = tableData.headers.length;
      td.textContent = format(t('moreRows'), tableData.rows.length - rows.length);
    }
  }

  // ---- time and play ----
  function setTime(time, say) {
    session.setTime(time);
    refresh('time');
    if (say) announce(state.timeText);
    kestravo.dispatchEvent(new CustomEvent('timechange', { detail: { time: state.time } }));
  }
  function play() {
    if (playing) return;
    if (state.time >= state.times.to) session.restart();
    playing = true;
    lastTick = performance.now();
    announce(t('play'));
    refresh('time');
    requestAnimationFrame(tick);
  }
  function pause() {
    if (!playing) return;
    playing = false;
    refresh('time');
    announce(state.pausedSaid + '. ' + state.description);
  }
  function tick(now) {
    if (!playing) return;
    const seconds = Math.min(0.25, Math.max(0, (now - lastTick) / 1000));
    lastTick = now;
    const started = performance.now();
    const going = session.advance(seconds);
    state.time = session.time();
    state.timeText = session.timeText();
    $('timeText').textContent = state.timeText;
    const span = state.times.to - state.times.from;
    $('time').value = String(Math.round(span > 0 ? ((state.time - state.times.from) / span) * 1000 : 0));
    draw();
    frameTimes.push(performance.now() - started);
    if (frameTimes.length > 2000) frameTimes.shift();
    kestravo.dispatchEvent(new CustomEvent('timechange', { detail: { time: state.time } }));
    if (going) requestAnimationFrame(tick);
    else pause();
  }

  function observerChanged() {
    refresh('observer');
    announce(state.observerSaid);
    kestravo.dispatchEvent(new CustomEvent('observerchange',
      { detail: { frame: state.frame, beta: state.beta, gamma: state.gamma, physics: state.physics } }));
  }

  // ---- drawing ----
  function fitCanvas(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    return { g, w: w / ratio, h: h / ratio };
  }
  function fontPx() {
    return parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  }

  function draw() {
    if (!state) return;
    drawScene();
    drawDiagram();
  }

  function drawScene() {
    const { g, w, h } = fitCanvas($('scene'));
    const scene = JSON.parse(session.scene());
    const em = fontPx() * 0.8;
    g.clearRect(0, 0, w, h);
    g.fillStyle = COLOURS.face;
    g.fillRect(0, 0, w, h);
    const margin = 2 * em;
    const span = scene.places.to - scene.places.from || 1;
    const px = (x) => margin + ((x - scene.places.from) / span) * (w - 2 * margin);
    const lanes = Math.max(0, scene.lanes);
    const radius = Math.max(6, Math.min(16, h / 16));
    const trainHeight = Math.max(2 * radius + 6, Math.min(3 * em, h / (3 + 2 * lanes)));
    const track = h * 0.62;
    const laneTop = (i) => track - 6 - trainHeight - i * (trainHeight + 2.6 * em + 4);
    const lightRow = track - 6 - trainHeight / 2;
    const resting = track + radius + 6;
    const travellers = laneTop(Math.max(0, lanes - 1)) - radius - 2.8 * em;
    g.font = `${em}px "Liberation Sans", Arial, sans-serif`;
    g.textAlign = 'center';
    g.textBaseline = 'top';
    // The track.
    g.strokeStyle = COLOURS.axis;
    g.lineWidth = 2;
    g.beginPath(); g.moveTo(0, track); g.lineTo(w, track); g.stroke();
    // Barns first, around the lowest lane; then trains.
    const ordered = [...scene.trains].sort((a, b) => Number(b.barn) - Number(a.barn));
    for (const train of ordered) {
      const x0 = Math.min(px(train.rear), px(train.front)), x1 = Math.max(px(train.rear), px(train.front));
      g.lineWidth = 2;
      if (train.barn) {
        const top = laneTop(0) - 0.6 * em;
        g.fillStyle = COLOURS.barn;
        g.fillRect(x0, top, x1 - x0, track - top);
        g.strokeStyle = COLOURS.barnRoof;
        g.strokeRect(x0, top, x1 - x0, track - top);
        g.beginPath(); g.moveTo(x0 - 4, top); g.lineTo((x0 + x1) / 2, top - em); g.lineTo(x1 + 4, top); g.stroke();
        g.fillStyle = COLOURS.ink;
        g.textBaseline = 'bottom';
        g.fillText(train.name, (x0 + x1) / 2, top - em - 2);
        g.textBaseline = 'top';
        continue;
      }
      const y = laneTop(train.lane);
      g.fillStyle = COLOURS.body;
      g.strokeStyle = COLOURS.train;
      g.fillRect(x0, y, x1 - x0, trainHeight);
      g.strokeRect(x0, y, x1 - x0, trainHeight);
      g.fillStyle = COLOURS.ink;
      g.textBaseline = 'bottom';
      g.fillText(train.name, (x0 + x1) / 2, y - 2);
      g.textBaseline = 'top';
    }
    // Mirrors.
    for (const m of scene.mirrors) {
      const y0 = m.lane >= 0 ? laneTop(m.lane) : track - trainHeight - 6;
      g.strokeStyle = COLOURS.mirror;
      g.lineWidth = 4;
      g.beginPath(); g.moveTo(px(m.x), y0); g.lineTo(px(m.x), y0 + trainHeight); g.stroke();
    }
    // Clocks: a face with its hand, the reading and the name under it.
    for (const c of scene.clocks) {
      const x = px(c.x);
      const y = c.traveller ? travellers : c.lane >= 0 ? laneTop(c.lane) + trainHeight / 2 : resting + radius;
      const r = c.lane >= 0 ? Math.min(radius, trainHeight / 2 - 2) : radius;
      g.fillStyle = COLOURS.face;
      g.strokeStyle = c.traveller ? COLOURS.traveller : COLOURS.clock;
      g.lineWidth = 2;
      g.beginPath(); g.arc(x, y, r, 0, 2 * Math.PI); g.fill(); g.stroke();
      const angle = (c.reading / CLOCK_TURN) * 2 * Math.PI;
      g.beginPath(); g.moveTo(x, y); g.lineTo(x + 0.8 * r * Math.sin(angle), y - 0.8 * r * Math.cos(angle)); g.stroke();
      if (c.lane < 0) {
        g.fillStyle = COLOURS.ink;
        g.fillText(c.readingText, x, y + r + 2);
        g.fillText(c.name, x, y + r + 2 + 1.2 * em);
      }
    }
    // Light pulses: an arrow each, the way it goes.
    g.fillStyle = COLOURS.light;
    for (const p of scene.pulses) {
      const x = px(p.x), d = p.direction, s = Math.max(5, em * 0.6);
      g.beginPath();
      g.moveTo(x + d * s, lightRow);
      g.lineTo(x - d * s, lightRow - s * 0.7);
      g.lineTo(x - d * s * 0.5, lightRow);
      g.lineTo(x - d * s, lightRow + s * 0.7);
      g.closePath();
      g.fill();
    }
    // Events flashing as they happen.
    for (const f of scene.flashes) {
      g.strokeStyle = COLOURS.flash;
      g.lineWidth = 3;
      g.globalAlpha = Math.max(0.35, 1 - f.age);
      g.beginPath(); g.arc(px(f.x), lightRow, 6 + 14 * f.age, 0, 2 * Math.PI); g.stroke();
      g.globalAlpha = 1;
    }
  }

  function drawDiagram() {
    const canvas = $('diagram');
    const d = diagramData;
    // As high as the spans need at one scale for t and x, within limits.
    const shape = (d.places.to - d.places.from) / ((d.times.to - d.times.from) || 1);
    canvas.style.aspectRatio = String(Math.min(1.8, Math.max(0.7, shape)));
    const { g, w, h } = fitCanvas(canvas);
    const em = fontPx() * 0.75;
    g.clearRect(0, 0, w, h);
    g.fillStyle = COLOURS.face;
    g.fillRect(0, 0, w, h);
    g.font = `${em}px "Liberation Sans", Arial, sans-serif`;
    const left = 4 * em, bottom = 2.4 * em, top = em, right = 2 * em;
    const places = d.places.to - d.places.from || 1;
    const times = d.times.to - d.times.from || 1;
    const scale = Math.max(1e-9, Math.min((w - left - right) / places, (h - top - bottom) / times));
    const x0 = left + ((w - left - right) - places * scale) / 2;
    const y0 = top + ((h - top - bottom) + times * scale) / 2;
    const px = (x) => x0 + (x - d.places.from) * scale;
    const py = (tt) => y0 - (tt - d.times.from) * scale;
    const area = { l: px(d.places.from), r: px(d.places.to), t: py(d.times.to), b: py(d.times.from) };
    // Grid, ticks and their numbers, on round steps the core chose.
    let ticks = JSON.parse(session.ticks(scale, 2 * em));
    for (let tries = 0; tries < 3; ++tries) {
      const widest = Math.max(0, ...ticks.place.map((k) => g.measureText(k.text).width));
      if (ticks.step * scale >= widest + em) break;
      ticks = JSON.parse(session.ticks(scale, widest + em));
    }
    g.strokeStyle = COLOURS.grid;
    g.lineWidth = 1;
    g.fillStyle = COLOURS.ink;
    g.textAlign = 'right';
    g.textBaseline = 'middle';
    for (const k of ticks.time) {
      const y = py(k.value);
      g.beginPath(); g.moveTo(area.l, y); g.lineTo(area.r, y); g.stroke();
      g.fillText(k.text, area.l - 4, y);
    }
    g.textAlign = 'center';
    g.textBaseline = 'top';
    for (const k of ticks.place) {
      const x = px(k.value);
      g.beginPath(); g.moveTo(x, area.t); g.lineTo(x, area.b); g.stroke();
      g.fillText(k.text, x, area.b + 4);
    }
    g.strokeStyle = COLOURS.axis;
    g.strokeRect(area.l, area.t, area.r - area.l, area.b - area.t);
    g.save();
    g.beginPath(); g.rect(area.l, area.t, area.r - area.l, area.b - area.t); g.clip();
    // Worldlines and light.
    for (const line of d.lines) {
      g.strokeStyle = COLOURS[line.kind] || COLOURS.axis;
      g.lineWidth = line.kind === 'light' ? 1.5 : 2;
      g.setLineDash(line.kind === 'light' ? [6, 4] : []);
      g.beginPath();
      line.points.forEach(([tt, x], i) => (i ? g.lineTo(px(x), py(tt)) : g.moveTo(px(x), py(tt))));
      g.stroke();
    }
    g.setLineDash([]);
    // Events, and the names of the named ones where they fit.
    diagramHits = d.events.map((e, i) => ({ i, x: px(e.x), y: py(e.t), t: e.t }));
    const boxes = [];
    g.textAlign = 'left';
    g.textBaseline = 'middle';
    for (const e of d.events) {
      const x = px(e.x), y = py(e.t);
      g.fillStyle = e.kind === 'reception' ? COLOURS.light : COLOURS.event;
      g.beginPath(); g.arc(x, y, e.kind === 'reception' ? 2.5 : 3.5, 0, 2 * Math.PI); g.fill();
    }
    if (d.named) {
      for (const e of d.events) {
        if (e.kind === 'reception' || !e.name) continue;
        const x = px(e.x), y = py(e.t);
        const width = g.measureText(e.name).width;
        for (const bx of [x + 6, x - 6 - width]) {
          const box = { l: bx - 2, r: bx + width + 2, t: y - em * 0.6, b: y + em * 0.6 };
          if (box.l < area.l || box.r > area.r) continue;
          if (boxes.some((o) => o.l < box.r && box.l < o.r && o.t < box.b && box.t < o.b)) continue;
          boxes.push(box);
          g.fillStyle = 'rgba(255,255,255,0.85)';
          g.fillRect(box.l, box.t, box.r - box.l, box.b - box.t);
          g.fillStyle = COLOURS.ink;
          g.fillText(e.name, bx, y);
          break;
        }
      }
    }
    // "maintenant": the observer's now.
    const y = py(state.time);
    g.strokeStyle = COLOURS.now;
    g.lineWidth = 2;
    g.beginPath(); g.moveTo(area.l, y); g.lineTo(area.r, y); g.stroke();
    g.fillStyle = COLOURS.now;
    g.textAlign = 'right';
    g.textBaseline = 'bottom';
    g.fillText(t('now'), area.r - 4, y - 2);
    g.restore();
  }

  // ---- sharing ----
  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    const raw = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  async function through(stream, bytes) {
    const piped = new Blob([bytes]).stream().pipeThrough(stream);
    return new Uint8Array(await new Response(piped).arrayBuffer());
  }
  async function shareLink() {
    const payload = JSON.stringify({ v: 1, s: session.scenarioFile(), f: state.frame, b: state.beta,
      p: state.physics, t: state.time });
    const packed = await through(new CompressionStream('deflate-raw'), new TextEncoder().encode(payload));
    const fragment = 'k=' + toBase64Url(packed);
    if (fragment.length > MAX_LINK_CHARS) throw new Error(format(t('shareTooLong'), fragment.length, MAX_LINK_CHARS));
    return location.href.split('#')[0] + '#' + fragment;
  }
  // The state a link's fragment holds; throws the message to show.
  async function readLink(fragment) {
    if (fragment.length > MAX_LINK_CHARS) throw new Error(format(t('linkTooLong'), fragment.length, MAX_LINK_CHARS));
    let payload;
    try {
      const bytes = await through(new DecompressionStream('deflate-raw'), fromBase64Url(fragment.slice(2)));
      if (bytes.length > 4 * core.fileBytes) throw new Error('too large');
      payload = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
      if (!payload || typeof payload.s !== 'string') throw new Error('no scenario');
    } catch (e) {
      throw new Error(t('linkDamaged'));
    }
    const error = session.open(payload.s);
    if (error) throw new Error(format(t('linkRefused'), error));
    if (payload.p === 'galilee' || payload.p === 'einstein') session.setPhysics(payload.p);
    if (Number.isInteger(payload.f) && payload.f >= 0) session.chooseFrame(payload.f);
    else if (typeof payload.b === 'number') session.setFreeBeta(payload.b);
    if (typeof payload.t === 'number') session.setTime(payload.t);
  }

  // ---- files ----
  async function readFile(file) {
    if (!file) return '';
    if (file.size > core.fileBytes) {
      const error = session.refuseFile(file.name, file.size);
      showMessage(error);
      return error;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const error = session.openFile(file.name, bytes);
    if (error) { showMessage(error); return error; }
    stopPlaying();
    shownBuiltIn = '';
    showMessage('');
    refresh('all');
    return '';
  }
  function save() {
    const blob = new Blob([session.scenarioFile()], { type: 'application/json' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = session.fileName();
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 0);
    announce(format(t('saved'), a.download));
  }
  function stopPlaying() { playing = false; }

  // ---- input ----
  function wire() {
    $('builtins').addEventListener('change', (e) => {
      if (!e.target.value) return;
      stopPlaying();
      const error = open(e.target.value);
      if (error) showMessage(error);
    });
    $('file').addEventListener('change', (e) => { readFile(e.target.files[0]); e.target.value = ''; });
    document.addEventListener('dragover', (e) => { e.preventDefault(); });
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length) readFile(e.dataTransfer.files[0]);
    });
    $('save').addEventListener('click', save);
    $('copy').addEventListener('click', async () => {
      try {
        await navigator.clipboard.writeText(session.tableTsv());
        announce(t('tableCopied'));
      } catch (e) {
        showMessage(e.message);
      }
    });
    $('share').addEventListener('click', async () => {
      try {
        const link = await shareLink();
        try {
          await navigator.clipboard.writeText(link);
          announce(t('linkCopied'));
          showMessage('');
        } catch (e) {
          showMessage(t('linkShown') + '\n' + link);
        }
      } catch (e) {
        showMessage(e.message);
      }
    });
    $('present').addEventListener('click', () => setPresenting(!presenting));
    $('language').addEventListener('change', (e) => applyLanguage(e.target.value));
    $('observer').addEventListener('change', (e) => {
      const frame = Number(e.target.value);
      if (frame >= 0) session.chooseFrame(frame);
      else session.setFreeBeta(state.beta);
      observerChanged();
    });
    $('beta').addEventListener('input', (e) => {
      const beta = Number(e.target.value);
      // Dragged onto a frame's speed, the observer is that frame.
      const frame = state.frames.findIndex((f) => Math.abs(f.beta - beta) < 0.005);
      if (frame >= 0) session.chooseFrame(frame);
      else session.setFreeBeta(beta);
      observerChanged();
    });
    for (const id of ['einstein', 'galilee']) {
      $(id).addEventListener('change', () => {
        session.setPhysics(id);
        refresh('all');
        observerChanged();
      });
    }
    $('restart').addEventListener('click', () => { pause(); setTime(state.times.from, true); });
    $('end').addEventListener('click', () => { pause(); setTime(state.times.to, true); });
    $('back').addEventListener('click', () => { pause(); setTime(state.time - state.step, true); });
    $('forward').addEventListener('click', () => { pause(); setTime(state.time + state.step, true); });
    $('play').addEventListener('click', () => (playing ? pause() : play()));
    $('time').addEventListener('input', (e) => {
      pause();
      setTime(state.times.from + (Number(e.target.value) / 1000) * (state.times.to - state.times.from), false);
    });
    // A tap or click on an event's dot in the diagram: the time goes to it.
    $('diagram').addEventListener('pointerdown', (e) => {
      const box = e.currentTarget.getBoundingClientRect();
      const x = e.clientX - box.left, y = e.clientY - box.top;
      let best = null, reach = e.pointerType === 'touch' ? 24 : 12;
      for (const hit of diagramHits) {
        const d = Math.hypot(hit.x - x, hit.y - y);
        if (d <= reach) { reach = d; best = hit; }
      }
      if (!best) return;
      pause();
      setTime(best.t, true);
    });
    $('events').addEventListener('click', (e) => {
      const row = e.target.closest('tr[data-row]');
      if (!row) return;
      for (const r of $('events').querySelectorAll('tr[aria-current]')) r.removeAttribute('aria-current');
      row.setAttribute('aria-current', 'true');
      pause();
      setTime(tableData.rows[Number(row.dataset.row)].t, true);
    });
    // The time's keys, as on the desktop, where a control does not use them itself.
    document.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && presenting) { setPresenting(false); return; }
      if (e.altKey || e.ctrlKey || e.metaKey) return;
      const target = e.target;
      const own = target.closest && target.closest('input, select, textarea, .table-scroll');
      if (own) return;
      const moves = { Home: () => state.times.from, End: () => state.times.to,
        ArrowLeft: () => state.time - state.step, ArrowRight: () => state.time + state.step };
      if (!moves[e.key]) return;
      e.preventDefault();
      pause();
      setTime(moves[e.key](), true);
    });
    let resizing = 0;
    window.addEventListener('resize', () => {
      cancelAnimationFrame(resizing);
      resizing = requestAnimationFrame(draw);
    });
  }

  function setPresenting(on) {
    presenting = on;
    document.documentElement.classList.toggle('presenting', on);
    $('present').setAttribute('aria-pressed', String(on));
    draw();
  }

  // ---- the embedding API ----
  function needSession() {
    if (!session) throw new Error('kestravo: not ready yet (await kestravo.ready)');
  }
  Object.assign(kestravo, {
    open(nameOrScenarioJson) {
      needSession();
      stopPlaying();
      const text = typeof nameOrScenarioJson === 'string' ? nameOrScenarioJson : JSON.stringify(nameOrScenarioJson);
      const error = open(text);
      if (error) showMessage(error);
      return error;
    },
    eventsTsv() { needSession(); return session.eventsTsv(); },
    tableTsv() { needSession(); return session.tableTsv(); },
    state() { needSession(); return JSON.parse(session.state()); },
    setObserver(betaOrFrameName) {
      needSession();
      if (typeof betaOrFrameName === 'number') {
        session.setFreeBeta(betaOrFrameName);
      } else {
        const frame = state.frames.findIndex((f) => f.name === betaOrFrameName);
        if (frame < 0) return false;
        session.chooseFrame(frame);
      }
      observerChanged();
      return true;
    },
    setPhysics(name) {
      needSession();
      if (name !== 'einstein' && name !== 'galilee') return false;
      session.setPhysics(name);
      refresh('all');
      observerChanged();
      return true;
    },
    setTime(time) { needSession(); pause(); setTime(Number(time), false); return state.time; },
    setQuantity(name, value) {
      needSession();
      const error = session.setQuantity(String(name), Number(value));
      if (error) { showMessage(error); return error; }
      refresh('all');
      return '';
    },
    setLanguage(code) { if (code === 'fr' || code === 'en') applyLanguage(code); },
    play() { needSession(); play(); },
    pause() { needSession(); pause(); },
    shareLink() { needSession(); return shareLink(); },
    builtIns() { needSession(); return JSON.parse(core.builtIns()); },
    frameTimes() { return frameTimes.slice(); }
  });

  // ---- start ----
  async function start() {
    lang = chooseLanguage();
    applyLanguage(lang);
    wire();
    try {
      core = await KestravoCore();
    } catch (e) {
      showMessage(format(t('noCore'), e && e.message ? e.message : String(e)));
      return;
    }
    session = new core.Session();
    session.setLanguage(lang);
    // A shared link, else ?lab=, else the default scenario; what cannot be
    // read is said, over the default scenario.
    let problem = '';
    const asked = new URLSearchParams(location.search).get('lab');
    if (location.hash.startsWith('#k=')) {
      try {
        await readLink(location.hash.slice(1));
      } catch (e) {
        problem = e.message;
      }
    } else if (asked) {
      problem = session.open(asked);
      if (!problem) shownBuiltIn = JSON.parse(core.builtIns()).includes(asked) ? asked : '';
    }
    if (problem || !session.hasScenario()) {
      session.open(DEFAULT_SCENARIO);
      shownBuiltIn = DEFAULT_SCENARIO;
    }
    refresh('all');
    if (problem) showMessage(problem);
    requestAnimationFrame(() => {
      document.documentElement.dataset.ready = 'true';
      document.documentElement.dataset.firstFrame = String(performance.now());
      resolveReady(kestravo);
    });
  }
  start();
})();
