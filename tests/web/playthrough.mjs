// The game in headless Chromium, from the page served on 127.0.0.1: the opening playthrough
// (Intro, a mouse click on Start, the attic played by touch taps at the objects' places, the
// load of the next chapter) against the native build's run of the same taps: the same log and
// state dump, byte for byte, and the same pictures within the two software rasterisers'
// rounding. Then the figures: download sizes, the first frame after navigation, frames per
// second of Intro and Level1 (software GL: for comparing our own versions only); and the
// "turn your phone" picture on an upright screen.
//   node tests/web/playthrough.mjs PAGE_FOLDER NATIVE_GAME NATIVE_CONTENT
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { Browser, DecodePng, ServeFolder } from './browser.mjs';

const [pageFolder, nativeGame, nativeContent] = process.argv.slice(2).map((path) => resolve(path));
if (!nativeContent) {
  console.error('usage: node tests/web/playthrough.mjs PAGE_FOLDER NATIVE_GAME NATIVE_CONTENT');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const script = join(here, 'opening.input');
const kWidth = 960, kHeight = 540, kLastFrame = 955;
const kShots = [5, 95, 290, 740];  // the title, the room, the clock puzzle, the open drawer
const run = ['--dt', '0.05', '--size', `${kWidth}x${kHeight}`, '--seed', '7', '--frames', String(kLastFrame)];

let passed = 0, failed = 0;
function Check(ok, what, detail = '') {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? 'ok    ' : 'FAILED'} ${what}${detail ? `: ${detail}` : ''}`);
}

// The taps of the native playthrough's input script: "FRAME tap @id".
const taps = readFileSync(script, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim().split(/\s+/))
  .filter((words) => words[1] === 'tap').map(([frame, , target]) => ({ frame: Number(frame), id: target.slice(1) }));

// The native run of the same taps, with the pictures at the same frames. It draws only the frames
// it takes pictures of: its log, state dump and pictures are those of a run that draws every
// frame, in a fraction of the time.
const scratch = mkdtempSync(join(tmpdir(), 'web-playthrough-'));
execFileSync(nativeGame, ['--content', nativeContent, '--headless', '--render-only-captures', '--mute', '--input', script, ...run,
  '--log', join(scratch, 'native.log'), '--state', join(scratch, 'native.json'),
  ...kShots.flatMap((frame) => ['--screenshot', join(scratch, `native${frame}.png@${frame}`)])], { stdio: ['ignore', 'ignore', 'pipe'] });

const server = await ServeFolder(pageFolder);
const browser = await Browser.Launch({ width: kWidth, height: kHeight });
const logLines = [];
browser.On((method, params) => {
  if (method !== 'Runtime.consoleAPICalled') return;
  const text = params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
  if (/^\d+\t\d+\.\d{3}\t(info|error)\t/.test(text)) logLines.push(text);
  else if (process.env.VERBOSE) console.log(`  page: ${text}`);
});
await browser.Send('Runtime.enable');
await browser.Send('Page.enable');
await browser.Send('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: true });
await browser.Send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });

const Address = (args) => `${server.url}index.html?${args.map((arg) => `arg=${encodeURIComponent(arg)}`).join('&')}`;
async function Navigate(args, holdAfterFrame) {
  const started = Date.now();
  await browser.Send('Page.navigate', { url: Address(args) + (holdAfterFrame === undefined ? '' : `&hold=${holdAfterFrame}`) });
  // Resolves once the game runs (or holds): its frame functions exist.
  await browser.Evaluate(`new Promise((done) => { const poll = () => (window.Module && Module.calledRun) ? done() :
                          setTimeout(poll, 5); poll(); })`);
  return Date.now() - started;
}
const Frame = () => browser.Evaluate('Module._GameFrame()');
const Scene = () => browser.Evaluate(`Module.ccall('GameSceneName', 'string', [], [])`);
const HoldAfter = (frame) => browser.Evaluate(`Module._GameHoldAfterFrame(${frame})`);
async function RunTo(frame) {
  await HoldAfter(frame);
  return browser.Evaluate(`new Promise((done) => { const poll = () => {
    const now = Module._GameFrame(); (now >= ${frame} || now < 0) ? done(now) : setTimeout(poll, 1); }; poll(); })`);
}
async function Locate(id) {
  const text = await browser.Evaluate(`Module.ccall('GameLocate', 'string', ['string'], [${JSON.stringify(id)}])`);
  if (!text) throw new Error(`@${id} is not on the screen`);
  const [x, y] = text.split(' ').map(Number);
  return { x, y: kHeight - y };  // game pixels (origin bottom-left) to page pixels (top-left)
}
/// Frames per second over 4 s of the running scene, in real time, from its 30th frame on.
async function FramesPerSecond() {
  await RunTo(30);
  await HoldAfter(-1);
  return browser.Evaluate(`new Promise((done) => { const frame0 = Module._GameFrame(), t0 = performance.now();
    setTimeout(() => done((Module._GameFrame() - frame0) * 1000 / (performance.now() - t0)), 4000); })`);
}
async function Screenshot() {
  const { data } = await browser.Send('Page.captureScreenshot', { format: 'png' });
  return DecodePng(Buffer.from(data, 'base64'));
}

// How far two pictures of the same frame differ: the share of pixels off by more than a little.
function Differing(native, page) {
  let off = 0;
  for (let y = 0; y < kHeight; ++y)
    for (let x = 0; x < kWidth; ++x) {
      const a = native.At(x, y), b = page.At(x, y);
      if (Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2])) > 24) ++off;
    }
  return off / (kWidth * kHeight);
}

try {
  // The first frame from a cold start (nothing cached), and the title screen's rate.
  await Navigate(['--seed', '7']);
  const firstFrame = await browser.Evaluate(`new Promise((done) => { const poll = () => Module._GameFrame() >= 1 ?
    done(performance.now()) : requestAnimationFrame(poll); poll(); })`);
  const rates = { Intro: await FramesPerSecond() };

  // The playthrough: held frame by frame where a tap lands, so that it lands on its frame.
  await Navigate([...run, '--state', '/state.json'], 0);
  const scenes = [await Scene()];
  const NoteScene = async () => { const scene = await Scene(); if (scene && scene !== scenes.at(-1)) scenes.push(scene); };
  const shots = {};
  const events = [...taps.map((tap) => ({ ...tap, kind: 'tap' })), ...kShots.map((frame) => ({ frame, kind: 'shot' }))]
    .sort((a, b) => a.frame - b.frame || (a.kind === 'shot' ? -1 : 1));
  for (const event of events) {
    if (event.kind === 'shot') {
      await RunTo(event.frame);
      shots[event.frame] = await Screenshot();
      await NoteScene();
      continue;
    }
    await RunTo(event.frame - 1);  // the tap presses on its frame and releases on the next
    await NoteScene();
    const { x, y } = await Locate(event.id);
    if (event.id === 'startButton') {
      await browser.Send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
      await browser.Send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
      await RunTo(event.frame);
      await browser.Send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    } else {
      await browser.Send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
      await RunTo(event.frame);
      await browser.Send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  }
  await RunTo(kLastFrame);
  await NoteScene();  // the next chapter, loaded before the run ends
  await HoldAfter(-1);
  const end = await RunTo(kLastFrame + 1);
  const status = await browser.Evaluate('Module._GameExitStatus()');
  Check(end < 0 && status === 0, 'the run ends after its last frame with status 0', `frame ${end}, status ${status}`);
  Check(scenes.join(' ') === 'Intro Level1 Level2', 'the scenes follow as in the native run', scenes.join(' → '));

  const nativeLog = readFileSync(join(scratch, 'native.log'), 'utf8').trimEnd().split('\n');
  const firstDifference = nativeLog.findIndex((line, i) => line !== logLines[i]);
  Check(firstDifference < 0 && logLines.length === nativeLog.length, 'the log is the native run\'s, line for line',
    firstDifference < 0 ? `${logLines.length} lines against ${nativeLog.length}`
      : `line ${firstDifference + 1}: ${JSON.stringify(logLines[firstDifference])} against ${JSON.stringify(nativeLog[firstDifference])}`);
  const state = await browser.Evaluate(`FS.readFile('/state.json', { encoding: 'utf8' })`);
  Check(state === readFileSync(join(scratch, 'native.json'), 'utf8'), 'the --state dump is the native run\'s, byte for byte');
  for (const frame of kShots) {
    const share = Differing(DecodePng(readFileSync(join(scratch, `native${frame}.png`))), shots[frame]);
    Check(share < 0.01, `the picture at frame ${frame} is the native one`, `${(share * 100).toFixed(2)}% of the pixels differ`);
  }

  // The figures.
  const sizes = Object.fromEntries(readdirSync(pageFolder).map((file) => {
    const bytes = readFileSync(join(pageFolder, file));
    return [file, { bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length }];
  }));
  const total = Object.values(sizes).reduce((sum, size) => sum + size.bytes, 0);
  const totalGzipped = Object.values(sizes).reduce((sum, size) => sum + size.gzipped, 0);
  const MB = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
  console.log(`figure: game.wasm ${MB(sizes['game.wasm'].bytes)} (${MB(sizes['game.wasm'].gzipped)} gzipped)`);
  console.log(`figure: download ${MB(total)} (${MB(totalGzipped)} gzipped): ` +
    Object.entries(sizes).map(([file, size]) => `${file} ${MB(size.bytes)}`).join(', '));
  console.log(`figure: first frame ${firstFrame.toFixed(0)} ms after navigation (nothing cached)`);
  await Navigate(['--scene', 'Level1', '--seed', '7']);
  rates.Level1 = await FramesPerSecond();
  for (const [scene, rate] of Object.entries(rates)) console.log(`figure: ${scene} ${rate.toFixed(1)} frames per second`);

  // Held upright, the page shows the game's "turn your phone" picture and the game waits.
  await browser.Send('Emulation.setDeviceMetricsOverride', { width: kHeight, height: kWidth, deviceScaleFactor: 1, mobile: true });
  await Navigate(['--seed', '7']);
  await new Promise((done) => setTimeout(done, 2000));
  const upright = await Screenshot();
  let lit = 0;
  for (let y = 0; y < upright.height; y += 4)
    for (let x = 0; x < upright.width; x += 4) lit += Math.max(...upright.At(x, y)) > 40 ? 1 : 0;
  const uprightFrame = await Frame();
  Check(uprightFrame === 0 && lit > 100, 'upright, the page shows the picture and the game waits',
    `frame ${uprightFrame}, ${lit} lit sample points`);
} catch (error) {
  Check(false, 'the browser run', error.stack);
} finally {
  await browser.Close();
  await server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
