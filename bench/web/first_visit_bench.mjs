// The page's first visit with its service worker against one without it (a
// benchmark, not a test): the seconds from opening the page in a browser
// that has never seen it until its first recording is converted, the
// service worker keeping the page's files meanwhile; interleaved pairs, each
// visit in a fresh browser. Goal: no slower with the service worker.
//   node bench/web/first_visit_bench.mjs [WEB_FOLDER] [PAIRS]
//   (default build/web, 5)
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {launch, serve} from '../../web/test/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [webFolder = 'build/web', pairsText = '5'] = process.argv.slice(2);
const recording = path.join(root, 'samples', 'speech-8k.rec');

const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`load average before: ${load()}`);
const server = await serve(path.resolve(webFolder));

// Seconds until the first recording is converted; without the service
// worker the page sees a browser that has none.
async function firstVisit(withServiceWorker) {
  const browser = await launch('en-US');
  try {
    const page = await browser.newPage();
    if (!withServiceWorker) await page.evaluateOnNewDocument(() => delete Navigator.prototype.serviceWorker);
    const start = Date.now();
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => !document.querySelector('main').hidden);
    await (await page.$('#files')).uploadFile(recording);
    await page.waitForFunction(() => document.querySelector('#rows li')?.dataset.state === 'done', {polling: 'mutation'});
    return (Date.now() - start) / 1000;
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratios = [];
try {
  for (let pair = 1; pair <= Number(pairsText); ++pair) {
    const order = pair % 2 ? [true, false] : [false, true];
    const seconds = {};
    for (const withServiceWorker of order) seconds[withServiceWorker] = await firstVisit(withServiceWorker);
    ratios.push(seconds.true / seconds.false);
    console.log(`pair ${pair}: with the service worker ${seconds.true.toFixed(2)} s, without ${seconds.false.toFixed(2)} s, ` +
                `ratio ${(seconds.true / seconds.false).toFixed(3)}`);
  }
} finally {
  server.close();
}
console.log(`first visit, with / without the service worker (goal at most 1): median of ${ratios.length} pairs ` +
            `${median(ratios).toFixed(3)} (min ${Math.min(...ratios).toFixed(3)}, max ${Math.max(...ratios).toFixed(3)})`);
console.log(`load average after: ${load()}`);
