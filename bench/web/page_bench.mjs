// The web page against the native converter, in one run (a benchmark, not a
// test; the figures go in the README with the machine's load):
// 1. An hour of 4.4 kbit/s speech to WAV: the page (one worker) against
//    voxconv-cli on the same recording, interleaved pairs, wall time, with
//    the CPU time of each (the browser's processes; voxconv-cli with kestrel).
//    Goal: the page within 1.5x voxconv-cli's wall time.
// 2. Eight 10-minute recordings (four of each kind) with MP3: the page's
//    worker pool (one worker a core) against one worker, interleaved pairs,
//    wall time. Goal: at most 0.55.
//   node bench/web/page_bench.mjs [WEB_FOLDER] [NATIVE_BIN_FOLDER] [PAIRS]
//   (default build/web, build/native/bin, 5)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {convert, launch, open, serve} from '../../web/test/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [webFolder = 'build/web', bin = 'build/native/bin', pairsText = '5'] = process.argv.slice(2);
const pairs = Number(pairsText);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-page-bench-'));
const TICKS = 100;  // clock ticks a second in /proc

// A recording of `seconds` made of a sample's blocks over and over.
function longRecording(sample, blockSeconds, seconds, name) {
  const bytes = fs.readFileSync(path.join(root, 'samples', sample));
  const blocks = Math.floor((bytes.length - 512) / 512);
  const wanted = Math.ceil(seconds / blockSeconds);
  const parts = [bytes.subarray(0, 512)];
  for (let i = 0; i < wanted; ++i) parts.push(bytes.subarray(512 + (i % blocks) * 512, 512 + (i % blocks + 1) * 512));
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.concat(parts));
  return file;
}

// CPU seconds of each process of a tree: pid -> seconds.
function treeCpu(rootPid) {
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      stats.set(Number(pid), {parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12])});
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => pid === rootPid || (stats.has(pid) && pid > 1 && inTree(stats.get(pid).parent));
  const seconds = new Map();
  for (const [pid, stat] of stats) if (inTree(pid)) seconds.set(pid, stat.ticks / TICKS);
  return seconds;
}

// CPU seconds a tree spent between two readings, by the processes alive at
// the second (one that ended between them, such as the renderer of the page
// closed before, would otherwise count against it).
function cpuSince(before, after) {
  let seconds = 0;
  for (const [pid, now] of after) seconds += now - (before.get(pid) || 0);
  return seconds;
}

// CPU seconds of this process's finished children.
function childrenCpu() {
  const fields = fs.readFileSync('/proc/self/stat', 'utf8').replace(/^.*\) /, '').split(' ');
  return (Number(fields[13]) + Number(fields[14])) / TICKS;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(label, ratios) {
  console.log(`${label}: median of ${ratios.length} pairs ${median(ratios).toFixed(3)} ` +
              `(min ${Math.min(...ratios).toFixed(3)}, max ${Math.max(...ratios).toFixed(3)})`);
}

const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`processors: ${os.cpus().length}, load average before: ${load()}`);
const server = await serve(path.resolve(webFolder));
const browser = await launch('en-US');
try {
  // 1. An hour of speech, WAV only.
  const hour = longRecording('steady-voiced-4k4.rec', 0.92, 3600, 'hour.rec');
  const nativeCopy = path.join(work, 'native', 'hour.rec');
  fs.mkdirSync(path.dirname(nativeCopy));
  fs.copyFileSync(hour, nativeCopy);
  const native = () => {
    const cpu = childrenCpu();
    const start = process.hrtime.bigint();
    execFileSync(path.resolve(bin, 'voxconv-cli'), [nativeCopy], {stdio: 'ignore'});
    return {wall: Number(process.hrtime.bigint() - start) / 1e9, cpu: childrenCpu() - cpu};
  };
  const inPage = async () => {
    const page = await open(browser, `${server.origin}/?workers=1`);
    const before = treeCpu(browser.process().pid);
    const wall = await convert(page, [hour]);
    const result = {wall, cpu: cpuSince(before, treeCpu(browser.process().pid))};
    await page.close();
    return result;
  };
  const hourRatios = [];
  for (let pair = 1; pair <= pairs; ++pair) {
    let cli;
    let web;
    if (pair % 2) {
      cli = native();
      web = await inPage();
    } else {
      web = await inPage();
      cli = native();
    }
    hourRatios.push(web.wall / cli.wall);
    console.log(`hour pair ${pair}: voxconv-cli ${cli.wall.toFixed(2)} s wall (${cli.cpu.toFixed(2)} s CPU), ` +
                `page ${web.wall.toFixed(2)} s wall (${web.cpu.toFixed(2)} s CPU), ratio ${(web.wall / cli.wall).toFixed(3)}`);
  }
  summary('an hour of 4.4 kbit/s speech, page / voxconv-cli (goal at most 1.5)', hourRatios);

  // 2. Eight 10-minute recordings with MP3: the pool against one worker.
  const eight = [];
  for (let i = 1; i <= 4; ++i) {
    eight.push(longRecording('steady-voiced-4k4.rec', 0.92, 600, `V${i}.rec`));
    eight.push(longRecording('speech-8k.rec', 0.51, 600, `S${i}.rec`));
  }
  const batch = async (workers) => {
    const page = await open(browser, `${server.origin}/${workers ? `?workers=${workers}` : ''}`);
    const seconds = await convert(page, eight, {mp3: true});
    await page.close();
    return seconds;
  };
  const poolRatios = [];
  for (let pair = 1; pair <= pairs; ++pair) {
    let one;
    let pool;
    if (pair % 2) {
      one = await batch(1);
      pool = await batch(0);
    } else {
      pool = await batch(0);
      one = await batch(1);
    }
    poolRatios.push(pool / one);
    console.log(`folder pair ${pair}: one worker ${one.toFixed(2)} s, pool ${pool.toFixed(2)} s, ratio ${(pool / one).toFixed(3)}`);
  }
  summary('eight 10-minute recordings with MP3, pool / one worker (goal at most 0.55)', poolRatios);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
console.log(`load average after: ${load()}`);
