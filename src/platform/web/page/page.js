// The page around the game: loads the data package and the program, keeps the 1200 x 600 canvas
// scaled to the window (whole multiples when it fits, so pixels stay crisp), gives the canvas the
// keyboard, and says when the game has ended. It also meters what reaches the speakers, so a
// test can tell that a sound was heard.
'use strict';

const GAME_WIDTH = 1200;
const GAME_HEIGHT = 600;
const canvas = document.getElementById('canvas');
const stage = document.getElementById('stage');
const bar = document.getElementById('bar');
const loading = document.getElementById('loading');
const ended = document.getElementById('ended');

// ---- layout --------------------------------------------------------------------------------------

function place(element, left, top, width, height) {
  element.style.left = left + 'px';
  element.style.top = top + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}

function layOut() {
  const full = document.fullscreenElement === stage;
  const barHeight = full ? 0 : 48;
  const roomWidth = window.innerWidth;
  const roomHeight = Math.max(1, window.innerHeight - barHeight);
  let scale = Math.min(roomWidth / GAME_WIDTH, roomHeight / GAME_HEIGHT);
  if (scale >= 1) scale = Math.floor(scale);
  const width = Math.round(GAME_WIDTH * scale);
  const height = Math.round(GAME_HEIGHT * scale);
  const left = Math.floor((roomWidth - width) / 2);
  const top = Math.floor((roomHeight - height) / 2);
  if (!full) place(stage, 0, 0, roomWidth, roomHeight);
  place(canvas, left, top, width, height);
  place(loading, left, top, width, height);
  place(ended, left, top, width, height);
  bar.style.top = roomHeight + 'px';
  bar.style.left = left + 'px';
  bar.style.height = barHeight + 'px';
  bar.hidden = full;
}

window.addEventListener('resize', layOut);
document.addEventListener('fullscreenchange', () => { layOut(); canvas.focus(); });
layOut();

// ---- keyboard focus ------------------------------------------------------------------------------

canvas.addEventListener('mousedown', () => canvas.focus());
document.getElementById('fullscreen').addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => canvas.focus());
  canvas.focus();
});
window.addEventListener('load', () => canvas.focus());
canvas.focus();

// ---- what is heard -------------------------------------------------------------------------------

// Every connection to an audio context's output also feeds an analyser; its loudest sample since
// the last reading is the page's audio level. A context the browser holds back until the player
// does something is started at the first key or click.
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
window.addEventListener('keydown', resumeAudio, true);
window.addEventListener('mousedown', resumeAudio, true);

window.driftfangPage = {
  // The loudest sample heard since the last call, 0 to 1.
  takeAudioPeak() { const peak = audioPeak; audioPeak = 0; return peak; },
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

// ---- the program ---------------------------------------------------------------------------------

function showEnded(text) {
  document.getElementById('ended-text').textContent = text;
  loading.hidden = true;
  ended.hidden = false;
  document.getElementById('again').focus();
}
document.getElementById('again').addEventListener('click', () => location.reload());

var Module = {
  canvas: canvas,
  print: text => console.log(text),
  printErr: text => console.warn(text),
  setStatus: text => {
    const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (progress) document.getElementById('progress').value = Number(progress[1]) / Number(progress[2]);
  },
  onExit: status => showEnded(status === 0 ? 'The game has ended.' : 'The game could not go on (status ' + status + ').'),
  onAbort: () => showEnded('The game stopped unexpectedly.'),
};

// The loading bar stays until the game shows its first frame.
function watchFirstFrame() {
  if (Module.frameStats) loading.hidden = true;
  else requestAnimationFrame(watchFirstFrame);
}
requestAnimationFrame(watchFirstFrame);

// The data package registers its download with the program's start-up, so it goes first; without
// one the game still starts, with nothing to show or play.
function addScript(src, then) {
  const script = document.createElement('script');
  script.src = src;
  script.onload = then;
  script.onerror = () => { console.warn('driftfang: ' + src + ' did not load'); if (then) then(); };
  document.body.appendChild(script);
}
addScript('driftfang-data.js', () => addScript('driftfang.js'));
