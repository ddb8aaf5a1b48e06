// The web page in headless chromium, as a user works it: recordings of both
// kinds and bad files chosen with the file input, the WAV bytes against
// voxconv-cli's for the same recordings, the MP3 decoded by mpg123 to the
// WAV's length, each bad file's reason on its row, a cancelled conversion,
// the zip of everything, Chinese texts for a Chinese browser, a failure
// inside the converter on its row, and no request
// beyond the page's own files (none at all once conversions start).
// Screenshots of the page before and after a batch, in English and Chinese,
// go to SCREENSHOT_FOLDER.
//   node page_test.mjs WEB_FOLDER NATIVE_BIN_FOLDER SAMPLES_FOLDER SCREENSHOT_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {convert, download, launch, open, rows, serve} from './browser.mjs';

const [webFolder, bin, samples, screenshots] = process.argv.slice(2).map((p) => path.resolve(p));
const {texts} = await import(pathToFileURL(path.join(webFolder, 'tables.js')));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'web-page-test-'));
fs.mkdirSync(screenshots, {recursive: true});

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    console.log(`FAILED: ${what}`);
  }
}

// The recordings: both kinds under odd names, and one of each bad kind.
const input = path.join(work, 'in');
fs.mkdirSync(input);
const speech = fs.readFileSync(path.join(samples, 'speech-8k.rec'));
const voiced = fs.readFileSync(path.join(samples, 'steady-voiced-4k4.rec'));
const good = {'voiced 录音 "1".rec': voiced, 'speech.ACT': speech};
const bad = {
  'notes.rec': [Buffer.from('These are notes, not a recording.\n'), 'WebNotRecording'],
  'empty.rec': [Buffer.alloc(0), 'WebEmpty'],
  'cut.rec': [speech.subarray(0, 700), 'WebTruncated'],
  'old.rcd': [Buffer.concat([Buffer.from([0x04]), Buffer.alloc(2047)]), 'WebWholeKind'],
};
for (const [name, bytes] of Object.entries(good)) fs.writeFileSync(path.join(input, name), bytes);
for (const [name, [bytes]] of Object.entries(bad)) fs.writeFileSync(path.join(input, name), bytes);
// A long recording to cancel: the 4.4 kbit/s sample's blocks over and over.
const body = voiced.subarray(512, 512 + Math.floor((voiced.length - 512) / 512) * 512);
fs.writeFileSync(path.join(input, 'long.rec'), Buffer.concat([voiced.subarray(0, 512), ...Array(200).fill(body)]));
// A folder as the player holds it: recordings in a subfolder, a hidden
// folder and a file that is no recording, which a folder does not give.
const voice = path.join(work, 'VOICE');
fs.mkdirSync(path.join(voice, 'sub', '.hidden'), {recursive: true});
fs.writeFileSync(path.join(voice, 'A001.REC'), speech);
fs.writeFileSync(path.join(voice, 'sub', 'B002.act'), voiced);
fs.writeFileSync(path.join(voice, 'sub', '.hidden', 'C003.rec'), voiced);
fs.writeFileSync(path.join(voice, 'notes.txt'), 'no recording');
const dated = new Date('2024-03-05T06:07:08Z');
for (const name of Object.keys(good)) fs.utimesSync(path.join(input, name), dated, dated);

// voxconv-cli's outputs for the same recordings; plover's MP3s of them.
const reference = path.join(work, 'reference');
fs.mkdirSync(reference);
for (const [name, bytes] of Object.entries(good)) fs.writeFileSync(path.join(reference, name), bytes);
execFileSync(path.join(bin, 'voxconv-cli'), ['--mp3', reference], {stdio: 'ignore'});
const base = (name) => name.slice(0, name.lastIndexOf('.'));

// plover's MP3 of a WAV, tagged as the page tags a recording's MP3.
function ploverMp3(wav, title) {
  const pad = (n) => String(n).padStart(2, '0');
  const date = `--ty ${dated.getFullYear()} --tv TDAT=${pad(dated.getDate())}${pad(dated.getMonth() + 1)} ` +
               `--tv TIME=${pad(dated.getHours())}${pad(dated.getMinutes())}`;
  const mp3 = path.join(work, 'plover.mp3');
  execFileSync(path.join(bin, 'plover'), ['--quiet', '-b', '32', '--tt', title, ...date.split(' '), wav, mp3]);
  return fs.readFileSync(mp3);
}

// Samples that mpg123 decodes from an MP3.
function decodedSamples(mp3) {
  const mp3Path = path.join(work, 'decode.mp3');
  const wavPath = path.join(work, 'decode.wav');
  fs.writeFileSync(mp3Path, mp3);
  execFileSync('mpg123', ['-q', '-w', wavPath, mp3Path]);
  const wav = fs.readFileSync(wavPath);
  const channels = wav.readUInt16LE(22);
  return (wav.length - 44) / 2 / channels;
}

// The page's folders in the site's private file system, with their files.
const folders = (somePage) => somePage.evaluate(async () => {
  const root = await navigator.storage.getDirectory();
  const found = {};
  for await (const [name, handle] of root.entries()) {
    found[name] = [];
    for await (const file of handle.keys()) found[name].push(file);
  }
  return found;
});

const server = await serve(webFolder);
try {
  // English.
  let browser = await launch('en-US');
  const urls = [];
  let page = await open(browser, `${server.origin}/`, urls);
  check(await page.$eval('h1', (h) => h.textContent) === texts.en.Title, 'English title');
  await page.screenshot({path: path.join(screenshots, 'en-before.png')});
  const loaded = server.requests.length;
  const names = [...Object.keys(good), ...Object.keys(bad)];
  await convert(page, names.map((name) => path.join(input, name)), {mp3: true});
  await page.screenshot({path: path.join(screenshots, 'en-after.png'), fullPage: true});
  const shown = await rows(page);
  check(shown.length === names.length, `a row per file: ${shown.length}`);
  for (const row of shown) {
    if (row.name in good) {
      check(row.state === 'done', `${row.name} converted: ${row.state} ${row.note}`);
      const wav = row.links.find((link) => link.name === `${base(row.name)}.wav`);
      const mp3 = row.links.find((link) => link.name === `${base(row.name)}.mp3`);
      check(wav && mp3 && row.audio, `${row.name}: player and both links`);
      if (!wav || !mp3) continue;
      const wavBytes = await download(page, wav.href);
      const expected = fs.readFileSync(path.join(reference, `${base(row.name)}.wav`));
      check(wavBytes.equals(expected), `${row.name}: the WAV is voxconv-cli's, byte for byte`);
      const mp3Bytes = await download(page, mp3.href);
      const ploverBytes = ploverMp3(path.join(reference, `${base(row.name)}.wav`), base(row.name));
      check(mp3Bytes.equals(ploverBytes), `${row.name}: the MP3 is plover's with the same options, byte for byte`);
      const samples = decodedSamples(mp3Bytes);
      check(samples === (expected.length - 44) / 2, `${row.name}: the MP3 decodes to ${samples} samples, the WAV has ${(expected.length - 44) / 2}`);
      check(row.length === '0:00:40' || row.length === '0:00:05', `${row.name}: its length ${row.length}`);
    } else {
      check(row.state === 'failed' && row.note === texts.en[bad[row.name][1]],
            `${row.name}: its reason (${row.state}: ${row.note})`);
    }
  }

  // A running conversion is cancelled; the batch can be converted again.
  await page.click('#mp3');
  const longRow = (await rows(page)).length;
  await (await page.$('#files')).uploadFile(path.join(input, 'long.rec'));
  await page.waitForFunction((n) => document.querySelectorAll('#rows tr')[n]?.dataset.state === 'working', {}, longRow);
  await page.click(`#rows tr:nth-child(${longRow + 1}) .cancel`);
  await page.waitForFunction((n) => document.querySelectorAll('#rows tr')[n].dataset.state === 'cancelled', {}, longRow);
  check((await rows(page))[longRow].note === texts.en.WebCancelled, 'a cancelled row says so');
  // Cancel all stops the running and the waiting ones.
  const batchStart = (await rows(page)).length;
  fs.copyFileSync(path.join(input, 'long.rec'), path.join(input, 'long2.rec'));
  fs.copyFileSync(path.join(input, 'long.rec'), path.join(input, 'long3.rec'));
  await (await page.$('#files')).uploadFile(...['long.rec', 'long2.rec', 'long3.rec'].map((n) => path.join(input, n)));
  await page.waitForFunction((n) => document.querySelectorAll('#rows tr')[n]?.dataset.state === 'working', {}, batchStart);
  await page.click('#cancel-all');
  await page.waitForFunction((n) => [...document.querySelectorAll('#rows tr')].slice(n).every(
    (row) => row.dataset.state === 'cancelled'), {}, batchStart);
  check(await page.$eval('#cancel-all', (button) => button.disabled), 'Cancel all is done with once nothing runs');
  const kept = Object.values(await folders(page)).flat().sort().join(' ');
  check(kept === '1.mp3 1.wav 2.mp3 2.wav', `only the finished outputs are kept, nothing of the cancelled ones: ${kept}`);

  // A folder gives its recordings and those of its subfolders.
  const beforeFolder = (await rows(page)).length;
  await (await page.$('#folder')).uploadFile(voice);
  await page.waitForFunction((n) => {
    const all = [...document.querySelectorAll('#rows tr')];
    return all.length >= n + 2 && all.every((row) => !['waiting', 'working'].includes(row.dataset.state));
  }, {}, beforeFolder);
  const fromFolder = (await rows(page)).slice(beforeFolder).map((row) => `${row.name} ${row.state}`);
  check(fromFolder.join(', ') === 'VOICE/A001.REC done, VOICE/sub/B002.act done', `the folder's rows: ${fromFolder}`);

  // Download all: one zip in the recordings' folders, each output dated like
  // its recording.
  const zipFolder = path.join(work, 'zip');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: zipFolder});
  await page.click('#download-all');
  const zipPath = path.join(zipFolder, 'recordings.zip');
  for (let i = 0; i < 100 && !fs.existsSync(zipPath); ++i) await new Promise((r) => setTimeout(r, 100));
  const listing = execFileSync('python3', ['-c', `
import sys, time, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, int(time.mktime(info.date_time + (0, 0, -1))), info.file_size)`, zipPath]).toString();
  check(listing.includes('VOICE/sub/B002.wav '), `the zip keeps the folders: ${listing}`);
  for (const name of Object.keys(good)) {
    for (const extension of ['.wav', '.mp3']) {
      const entry = listing.split('\n').find((line) => line.startsWith(`${base(name)}${extension} `));
      const when = entry && Number(entry.split(' ').at(-2));
      check(entry && Math.abs(when - dated.getTime() / 1000) <= 2, `the zip holds ${base(name)}${extension}, dated like its recording: ${entry}`);
    }
  }

  // Nothing but the page's own files, and nothing once conversions started.
  const elsewhere = urls.filter((url) => !url.startsWith(`${server.origin}/`) && !/^(blob|data):/.test(url));
  check(elsewhere.length === 0, `requests beyond the page's origin: ${elsewhere}`);
  const late = server.requests.slice(loaded).map((request) => request.path);
  check(late.length === 0, `requests once conversions started: ${late}`);

  // The outputs are kept in the page's own folder of the site's storage. A
  // second page leaves them alone and removes a folder that no open page
  // owns; a full storage is told on the row, and nothing of it is left.
  const [own] = Object.keys(await folders(page));
  await page.evaluate(async () => (await navigator.storage.getDirectory()).getDirectoryHandle('outputs-gone', {create: true}));
  const second = await open(browser, `${server.origin}/`);
  const [[wavLink]] = (await rows(page)).filter((row) => row.state === 'done').map((row) => row.links);
  check((await download(page, wavLink.href)).length > 44, 'a second page leaves the first one\'s outputs alone');
  let found = await folders(second);
  check(own in found && found[own].length > 0 && !('outputs-gone' in found) && Object.keys(found).length === 2,
        `the second page removes only a folder that no page owns: ${JSON.stringify(found)}`);
  const [secondOwn] = Object.keys(found).filter((name) => name !== own);
  const cdp = await second.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: server.origin, quotaSize: 100000});
  await convert(second, [path.join(input, 'speech.ACT')]);
  const [full] = await rows(second);
  const keepFailed = texts.en.WebKeepFailed.replace('%s', '');
  check(full.state === 'failed' && full.note.startsWith(keepFailed), `a full storage on the row: ${full.note}`);
  found = await folders(second);
  check(found[secondOwn].length === 0, `nothing is left of outputs that could not be kept: ${found[secondOwn]}`);
  await browser.close();

  // Chinese: the texts of the kit's tables, chosen from the browser's
  // language; in a browser without a private file system, whose outputs are
  // kept as Blobs.
  browser = await launch('zh-CN');
  page = await open(browser, `${server.origin}/`, [], () => delete StorageManager.prototype.getDirectory);
  check(await page.$eval('h1', (h) => h.textContent) === texts['zh-CN'].Title, 'simplified Chinese title');
  await page.screenshot({path: path.join(screenshots, 'zh-before.png')});
  // The same recording under another extension would make the same outputs.
  fs.copyFileSync(path.join(input, 'voiced 录音 "1".rec'), path.join(input, 'voiced 录音 "1".act'));
  await convert(page, ['notes.rec', 'voiced 录音 "1".rec', 'empty.rec', 'voiced 录音 "1".act'].map(
    (name) => path.join(input, name)), {mp3: true});
  await page.screenshot({path: path.join(screenshots, 'zh-after.png'), fullPage: true});
  const chinese = await rows(page);
  check(chinese[0].note === texts['zh-CN'].WebNotRecording, `Chinese reason: ${chinese[0].note}`);
  check(chinese[1].state === 'done' && chinese[1].kind === texts['zh-CN'].WebKindLong, `Chinese kind: ${chinese[1].kind}`);
  const [blobWav, blobMp3] = chinese[1].links;
  const voicedBase = base('voiced 录音 "1".rec');
  check((await download(page, blobWav.href)).equals(fs.readFileSync(path.join(reference, `${voicedBase}.wav`))),
        'a WAV kept as a Blob is voxconv-cli\'s, byte for byte');
  check((await download(page, blobMp3.href)).equals(ploverMp3(path.join(reference, `${voicedBase}.wav`), voicedBase)),
        'an MP3 kept as Blobs is plover\'s, byte for byte');
  check(chinese[3].note === texts['zh-CN'].WebClash.replace('%s', 'voiced 录音 "1".rec'), `a clash: ${chinese[3].note}`);
  await page.select('#language', 'zh-TW');
  check(await page.$eval('h1', (h) => h.textContent) === texts['zh-TW'].Title, 'the switch to traditional Chinese');
  check((await rows(page))[2].note === texts['zh-TW'].WebEmpty, 'rows follow the switch');
  await browser.close();

  // A converter that fails inside (here: a damaged module) is told on each
  // row, and the page goes on.
  const broken = path.join(work, 'broken');
  fs.cpSync(webFolder, broken, {recursive: true});
  fs.truncateSync(path.join(broken, 'converter.wasm'), 1000);
  const brokenServer = await serve(broken);
  browser = await launch('en-US');
  try {
    page = await open(browser, `${brokenServer.origin}/`);
    await convert(page, [path.join(input, 'speech.ACT')]);
    const [row] = await rows(page);
    const prefix = texts.en.WebModuleFailed.replace('%s', '');
    check(row.state === 'failed' && row.note.startsWith(prefix) && row.note.length > prefix.length,
          `a failure inside the converter on its row: ${row.note}`);
  } finally {
    await browser.close();
    brokenServer.close();
  }
} finally {
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
