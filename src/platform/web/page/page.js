// The page around the game: loads the data package and the program (and says plainly when one
// does not come, or comes damaged), keeps the 1200 x 600 canvas scaled to what the player sees,
// gives the canvas the keyboard, offers touch controls on a touch screen, a mute and a fullscreen
// button, and says when the game has ended. It also meters what reaches the speakers, so a test can tell that a
// sound was heard.
'use strict';

const GAME_WIDTH = 1200;
const GAME_HEIGHT = 600;
const BAR_HEIGHT = 48;
// On a touch screen the controls go below the picture when this much height is left there, and
// over it (a phone held sideways) when not.
const CONTROLS_ROOM = 150;
const canvas = document.getElementById('canvas');
const stage = document.getElementById('stage');
const bar = document.getElementById('bar');
const loading = document.getElementById('loading');
const ended = document.getElementById('ended');
const focusNotice = document.getElementById('focus');
const touchLayer = document.getElementById('touch');
const pad = document.getElementById('pad');
const keyList = document.getElementById('controls');
let touchControls = false;
let running = false;  // the game has shown a frame and not ended

// ---- layout --------------------------------------------------------------------------------------

// The size the picture is shown at in a w x h area, by the same rule as the desktop window: whole
// multiples when one fills the area well, else the largest 2:1 size that fits.
function pictureSize(w, h) {
  const scale = Math.min(w / GAME_WIDTH, h / GAME_HEIGHT);
  const whole = Math.floor(scale);
  if (scale >= 1 && whole / scale >= 0.9) return [whole * GAME_WIDTH, whole * GAME_HEIGHT];
  if (w * GAME_HEIGHT <= h * GAME_WIDTH) return [w, Math.floor(w / 2)];
  return [2 * h, h];
}

// What the player sees: the visual viewport, in CSS pixels, where it lies on the page, and the
// zoom it is seen at. Zoomed in (a pinch on a laptop's touchpad, or a phone's forced zoom), that
// is only part of the page: the picture is sized and placed in that part, at the size on the
// screen it had unzoomed, so it stays wholly in sight and only the page's own text and buttons
// grow. Zoomed out, which only content laid out wider than the screen does (a 1200-wide canvas
// before it is sized, or a page turned from landscape to portrait), the screen's size counts,
// which that content cannot inflate as it does innerWidth.
function visibleArea() {
  const seen = window.visualViewport;
  if (!seen) {
    const page = document.documentElement;
    return { left: 0, top: 0, width: page.clientWidth, height: page.clientHeight, zoom: 1 };
  }
  const zoom = Math.max(1, seen.scale);
  // A zoom a float's step above 1 makes a whole width a hair short of it.
  const whole = length => Math.floor(length * seen.scale / zoom + 0.001);
  return { left: seen.offsetLeft, top: seen.offsetTop, width: whole(seen.width), height: whole(seen.height), zoom: zoom };
}

function place(element, left, top, width, height) {
  element.style.left = left + 'px';
  element.style.top = top + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}

function layOut() {
  const full = document.fullscreenElement === stage;
  const area = visibleArea();
  const barHeight = full || touchControls ? 0 : BAR_HEIGHT;
  const roomHeight = Math.max(1, area.height - barHeight);
  // The scaling rule counts the screen's pixels, whatever the zoom.
  const onScreen = pictureSize(Math.max(1, Math.round(area.width * area.zoom)), Math.round(roomHeight * area.zoom));
  const [width, height] = onScreen.map(length => length / area.zoom);
  const controlsBelow = touchControls && roomHeight - height >= CONTROLS_ROOM;
  const left = Math.floor((area.width - width) / 2);
  const top = controlsBelow ? 0 : Math.floor((roomHeight - height) / 2);
  if (!full) place(stage, area.left, area.top, area.width, roomHeight);
  for (const element of [canvas, loading, ended, focusNotice]) place(element, left, top, width, height);
  bar.style.top = area.top + roomHeight + 'px';
  bar.style.left = area.left + left + 'px';
  bar.style.width = width + 'px';
  bar.style.height = barHeight + 'px';
  bar.hidden = full || touchControls;
  // The list of keys shows where it fits beside the buttons: in a small or zoomed-in window its
  // lines would wrap up over the picture.
  keyList.hidden = false;
  keyList.hidden = keyList.offsetHeight > barHeight;
  touchLayer.hidden = !touchControls;
  const controlsTop = controlsBelow ? height : 0;
  place(touchLayer, 0, controlsTop, area.width, roomHeight - controlsTop);
  const padSize = Math.round(Math.min(190, (roomHeight - controlsTop) * 0.55, area.width * 0.4));
  touchLayer.style.setProperty('--pad', padSize + 'px');
}

window.addEventListener('resize', layOut);
if (window.visualViewport) {
  window.visualViewport.addEventListener('resize', layOut);
  window.visualViewport.addEventListener('scroll', layOut);  // a zoomed-in view moved about
}
window.addEventListener('orientationchange', layOut);
document.addEventListener('fullscreenchange', () => { layOut(); canvas.focus(); });

function useTouchControls() {
  if (touchControls) return;
  touchControls = true;
  layOut();
}
if (window.matchMedia && matchMedia('(pointer: coarse)').matches) touchControls = true;
layOut();

// ---- keys from the page --------------------------------------------------------------------------

// The page's controls press keys through the same key array as the keyboard, by the names a
// keyboard event would give them; the backend holds each press for at least two frames.
function nameKey(name) {
  const bytes = new TextEncoder().encode(name.replace(' ', '\0') + '\0');
  Module.HEAPU8.set(bytes.subarray(0, 63), Module._driftfangKeyName());
}
function pageKey(name, down) {
  if (!running) return;
  nameKey(name);
  Module._driftfangPageKey(down ? 1 : 0);
}

// ---- keyboard focus ------------------------------------------------------------------------------

function showFocusNotice() {
  focusNotice.hidden = !running || document.activeElement === canvas;
}
canvas.addEventListener('blur', () => setTimeout(showFocusNotice, 0));
canvas.addEventListener('focus', showFocusNotice);
// A press anywhere on the picture but a button gives the canvas the keyboard, and keeps it there.
stage.addEventListener('mousedown', event => {
  if (event.target.closest('button')) return;
  event.preventDefault();
  canvas.focus();
});
focusNotice.addEventListener('click', () => canvas.focus());

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => canvas.focus());
  canvas.focus();
}
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
document.getElementById('touch-fullscreen').addEventListener('click', toggleFullscreen);
window.addEventListener('load', () => canvas.focus());
canvas.focus();

// ---- mute ----------------------------------------------------------------------------------------

// The game mutes itself on M; the page presses M for its buttons and keeps the choice for the
// next visit, starting the game muted (its --mute option) when it was left so.
const MUTE_STORE = 'driftfang.muted';
const muteButtons = [document.getElementById('mute'), document.getElementById('touch-mute')];
let muted = false;
try { muted = localStorage.getItem(MUTE_STORE) === '1'; } catch (e) { /* no storage: not remembered */ }

function setMuted(value) {
  muted = value;
  try { localStorage.setItem(MUTE_STORE, muted ? '1' : '0'); } catch (e) { /* no storage */ }
  for (const button of muteButtons) {
    button.setAttribute('aria-pressed', String(muted));
    button.textContent = muted ? 'Unmute' : 'Mute';
  }
  // Chosen while the game still loads: it starts the way the button says.
  if (typeof Module === 'object' && !Module.calledRun) Module.arguments = muted ? ['--mute'] : [];
}
setMuted(muted);
for (const button of muteButtons) {
  button.addEventListener('click', () => {
    pageKey('m KeyM', true);
    pageKey('m KeyM', false);
    setMuted(!muted);
    canvas.focus();
  });
}
// M typed on the keyboard mutes the game by itself; the page only keeps up with it.
canvas.addEventListener('keydown', event => {
  if (!event.repeat && event.key.toLowerCase() === 'm') setMuted(!muted);
});

// ---- touch controls ------------------------------------------------------------------------------

const touches = new Map();  // touch identifier -> the keys its finger holds
let touchHeld = new Set();  // 'key code' names held by the fingers together

// The arrows of the steering pad a finger at (x, y) holds: a finger between two arrows holds both.
function padKeysAt(x, y) {
  const r = pad.getBoundingClientRect();
  const dx = (x - r.left) / r.width * 2 - 1;
  const dy = (y - r.top) / r.height * 2 - 1;
  const held = [];
  if (dx < -0.3) held.push('ArrowLeft ArrowLeft');
  if (dx > 0.3) held.push('ArrowRight ArrowRight');
  if (dy < -0.3) held.push('ArrowUp ArrowUp');
  if (dy > 0.3) held.push('ArrowDown ArrowDown');
  return held;
}

// A finger holds what is under it now: one slid off a control holds nothing.
function keysAt(x, y) {
  const under = document.elementFromPoint(x, y);
  if (!under || touchLayer.hidden) return [];
  if (under.closest('#pad')) return padKeysAt(x, y);
  const button = under.closest('[data-key]');
  return button ? [button.dataset.key + ' ' + button.dataset.code] : [];
}

function pressTouchKeys() {
  const now = new Set();
  for (const keys of touches.values()) for (const name of keys) now.add(name);
  for (const name of now) if (!touchHeld.has(name)) pageKey(name, true);
  for (const name of touchHeld) if (!now.has(name)) pageKey(name, false);
  touchHeld = now;
  for (const element of touchLayer.querySelectorAll('[data-key]')) {
    element.classList.toggle('held', now.has(element.dataset.key + ' ' + element.dataset.code));
  }
  for (const [arrow, name] of [['up', 'ArrowUp'], ['down', 'ArrowDown'], ['left', 'ArrowLeft'], ['right', 'ArrowRight']]) {
    pad.querySelector('.' + arrow).classList.toggle('held', now.has(name + ' ' + name));
  }
}

function releaseTouches() {
  touches.clear();
  pressTouchKeys();
}

function onTouch(event) {
  useTouchControls();
  const ending = event.type === 'touchend' || event.type === 'touchcancel';
  for (const touch of event.changedTouches) {
    if (ending) touches.delete(touch.identifier);
    else touches.set(touch.identifier, keysAt(touch.clientX, touch.clientY));
  }
  if (event.type === 'touchcancel') touches.clear();
  pressTouchKeys();
  // A control keeps its touches: no page scroll, no zoom, no mouse click made up from them.
  if (event.target.closest && event.target.closest('#pad, [data-key]')) event.preventDefault();
  else if (event.type === 'touchstart' && event.target === canvas) canvas.focus();
}
for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
  document.addEventListener(type, onTouch, { passive: false });
}
window.addEventListener('blur', releaseTouches);
document.addEventListener('visibilitychange', () => { if (document.hidden) releaseTouches(); });

// ---- what is heard -------------------------------------------------------------------------------

// Every connection to an audio context's output also feeds an analyser; its loudest sample since
// the last reading is the page's audio level. A context the browser holds back until the player
// does something is started at the first key, click or touch.
const audioMeters = [];
let audioPeak = 0;
const connectNode = AudioNode.prototype.connect;
AudioNode.prototype.connect = function (target, ...rest) {
  const result = connectNode.call(this, target, ...rest);
  if (target instanceof AudioDestinationNode) {
    let meter = audioMeters.find(m => m.context === target.context);
    if (!meter) {
      meter = target.context.createAnalyser();
      meter.fftSize = 2048;  // 43 ms at 48 kHz: more than a frame, so no sample goes unread
      meter.samples = new Float32Array(meter.fftSize);
      audioMeters.push(meter);
    }
    connectNode.call(this, meter);
  }
  return result;
};

// The loudest sample of each animation frame's reading, with the game frame it was read at.
const audioHistory = [];
function readAudio() {
  let loudest = 0;
  for (const meter of audioMeters) {
    meter.getFloatTimeDomainData(meter.samples);
    for (const s of meter.samples) loudest = Math.max(loudest, Math.abs(s));
  }
  audioPeak = Math.max(audioPeak, loudest);
  if (audioMeters.length) {
    audioHistory.push([Module.frameStats ? Module.frameStats.frames : 0, loudest]);
    if (audioHistory.length > 1200) audioHistory.shift();
  }
  requestAnimationFrame(readAudio);
}
requestAnimationFrame(readAudio);

function resumeAudio() {
  for (const meter of audioMeters) if (meter.context.state === 'suspended') meter.context.resume();
}
for (const type of ['keydown', 'mousedown', 'touchend']) window.addEventListener(type, resumeAudio, true);

window.driftfangPage = {
  // The loudest sample heard since the last call, 0 to 1.
  takeAudioPeak() { const peak = audioPeak; audioPeak = 0; return peak; },
  // Whether the game sees the key held that a keyboard event names by its key and code.
  keyHeld(key, code) { nameKey(key + ' ' + code); return Module._driftfangKeyHeld() === 1; },
  // [game frame, loudest sample] of the last animation frames read, oldest first.
  takeAudioHistory() { return audioHistory.splice(0); },
  audioState() { return audioMeters.map(m => m.context.state).join(',') || 'none'; },
};

// ---- a lost picture ------------------------------------------------------------------------------

// The backend asks for a WebGL context the browser takes away and redraws everything when it comes
// back; a context still away after a few seconds will likely never come, so the player is told
// and offered a reload. The message covers the canvas wherever the layout puts it.
const LOST_PICTURE_WAIT_MS = 3000;
const lost = document.getElementById('lost');
let lostTimer = 0;

function coverCanvas(element) {
  place(element, canvas.offsetLeft, canvas.offsetTop, canvas.offsetWidth, canvas.offsetHeight);
}

function showPictureLost(shown) {
  clearTimeout(lostTimer);
  if (shown) coverCanvas(lost);
  lost.hidden = !shown;
}

canvas.addEventListener('webglcontextlost', () => {
  canvas.style.opacity = 0;  // a lost canvas shows as a broken picture; the page's dark shows instead
  clearTimeout(lostTimer);
  lostTimer = setTimeout(() => showPictureLost(true), LOST_PICTURE_WAIT_MS);
});
canvas.addEventListener('webglcontextrestored', () => {
  canvas.style.opacity = '';
  showPictureLost(false);
});
window.addEventListener('resize', () => { if (!lost.hidden) coverCanvas(lost); });
document.addEventListener('fullscreenchange', () => { if (!lost.hidden) coverCanvas(lost); });
document.getElementById('reload').addEventListener('click', () => location.reload());


// ---- loading, and what went wrong ----------------------------------------------------------------

const statusLine = document.getElementById('status');
const AGAIN = ' Reload the page; if it happens again, the folder the page is served from is incomplete:'
  + ' build it again (make web) or upload every file of it.';
let failed = false;

// Says on the page, in place of the loading bar, what did not come and what the player can do.
function failLoading(text) {
  if (failed || running) return;
  failed = true;
  statusLine.textContent = text;
  loading.classList.add('failed');
  loading.hidden = false;
  console.warn('driftfang: ' + text);
}

function showEnded(text) {
  running = false;
  showFocusNotice();
  releaseTouches();
  document.getElementById('ended-text').textContent = text;
  loading.hidden = true;
  ended.hidden = false;
  document.getElementById('again').focus();
}
document.getElementById('again').addEventListener('click', () => location.reload());

var Module = {
  canvas: canvas,
  arguments: muted ? ['--mute'] : [],
  print: text => console.log(text),
  printErr: text => console.warn(text),
  setStatus: () => { lastProgress = performance.now(); },
  onExit: status => showEnded(status === 0 ? 'The game has ended.' : 'The game could not go on (status ' + status + ').'),
  onAbort: () => {
    if (!running) failLoading('The game\'s program (driftfang.wasm) did not load, or is damaged.' + AGAIN);
    else showEnded('The game stopped unexpectedly.');
  },
  // page.html?seed=N seeds the random stream as DRIFTFANG_SEED=N does on the desktop.
  preRun: [() => {
    const seed = new URLSearchParams(location.search).get('seed');
    if (seed !== null) ENV.DRIFTFANG_SEED = seed;
  }],
};

// The loading bar stays until the game shows its first frame; a download that stalls says so.
const STALL_MS = 20000;
let lastProgress = performance.now();
function watchFirstFrame() {
  if (Module.frameStats) {
    loading.hidden = true;
    running = true;
    showFocusNotice();
    return;
  }
  if (performance.now() - lastProgress > STALL_MS) {
    failLoading('Loading stopped: nothing came for 20 seconds. Check the connection and reload the page.');
  }
  if (!failed) requestAnimationFrame(watchFirstFrame);
}

function addScript(src, what, then) {
  const script = document.createElement('script');
  script.src = src;
  script.onload = then;
  script.onerror = () => failLoading('The game\'s ' + what + ' (' + src + ') did not load.' + AGAIN);
  document.body.appendChild(script);
}

// ---- the data package, checked before the game gets it ------------------------------------------

// The page downloads the data package itself and hands it to the data script, which asks for it
// with its expected size; the build writes the package's SHA-256 beside it. A package of another
// size, or with other bytes, would go through the game's file readers one warning at a time, and
// the game would play on with pictures or sounds missing and no word on the page.
const DATA = 'driftfang.data';
const DATA_DIGEST = 'driftfang.data.sha256';
const DAMAGED = 'The game\'s pictures and sounds (driftfang.data) came damaged: they are not the ones this page was'
  + ' built with. Reload the page; if it happens again, the file on the server is damaged or from another build:'
  + ' build the page again (make web) and upload every file of its folder.';

function download(url, type, progress) {
  return new Promise((resolve, reject) => {
    const request = new XMLHttpRequest();
    request.open('GET', url);
    request.responseType = type;
    request.onprogress = event => {
      lastProgress = performance.now();
      if (progress && event.lengthComputable) progress(Math.min(1, event.loaded / event.total));
    };
    request.onload = () => (request.status === 200 ? resolve(request.response) : reject(new Error(request.statusText)));
    request.onerror = () => reject(new Error('no answer'));
    request.send();
  });
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), byte => byte.toString(16).padStart(2, '0')).join('');
}

// Whether the package holds the bytes the build wrote. Browsers give crypto.subtle only to secure
// pages (https, or this machine): elsewhere only the size is checked, by the data script's call.
async function sameBytes(data, digestText) {
  const wanted = /^[0-9a-f]{64}\b/i.exec(digestText);
  if (!wanted) throw new Error('The check of the game\'s data (' + DATA_DIGEST + ') is damaged.' + AGAIN);
  if (!window.crypto || !crypto.subtle) return true;
  return hex(await crypto.subtle.digest('SHA-256', data)) === wanted[0].toLowerCase();
}

function startGame(data) {
  Module.getPreloadedPackage = (name, size) => {
    if (data.byteLength !== size) failLoading(DAMAGED);
    return data;  // never null: that would make the data script download the package again
  };
  // The data script registers the package with the program's start-up, so it goes first.
  addScript('driftfang-data.js', 'data script', () => { if (!failed) addScript('driftfang.js', 'program'); });
}

function loadGame() {
  const progress = document.getElementById('progress');
  const missing = what => () => { throw new Error('The game\'s ' + what + ' did not load.' + AGAIN); };
  const data = download(DATA, 'arraybuffer', share => { progress.value = share; })
    .catch(missing('pictures and sounds (' + DATA + ')'));
  const digest = download(DATA_DIGEST, 'text').catch(missing('data check (' + DATA_DIGEST + ')'));
  Promise.all([data, digest])
    .then(async ([bytes, text]) => {
      if (!(await sameBytes(bytes, text))) throw new Error(DAMAGED);
      progress.value = 1;
      startGame(bytes);
    })
    .catch(error => failLoading(error.message));
}

// Browsers load neither the data nor the program into a page opened from a file.
if (location.protocol === 'file:') {
  failLoading('This page must be served by a web server: opened as a file, the browser does not load the game.'
    + ' Serve its folder (make serve-web, or any static server, such as python3 -m http.server run in it)'
    + ' and open the address it gives.');
} else {
  requestAnimationFrame(watchFirstFrame);
  loadGame();
}
