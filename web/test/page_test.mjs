// The web page in headless chromium, as a user works it: recordings of both
// kinds and bad files chosen with the file input, the WAV bytes against
// voxconv-cli's for the same recordings, the MP3 decoded by mpg123 to the
// WAV's length, each bad file's reason on its row, a cancelled conversion,
// retry, remove and clear, the zip of everything, Chinese texts for a
// Chinese browser, a failure inside the converter on its row, and no request
// beyond the page's own files (none at all once conversions start); axe-core
// on the page before, during and after a batch in each language, a phone's
// width, the keyboard alone, the leave-page question, the page offline, and
// workers that cannot reach another origin. Screenshots at desktop and phone
// size, in English and Chinese, go to SCREENSHOT_FOLDER.
//   node page_test.mjs WEB_FOLDER NATIVE_BIN_FOLDER SAMPLES_FOLDER SCREENSHOT_FOLDER
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {axeViolations} from './axe.mjs';
import {convert, download, ended, launch, open, ready, rows, serve} from './browser.mjs';
import {logicFailures} from './page_logic.mjs';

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

// Waits for a download of `name` into `folder` (the browser told to save
// there) and returns its path.
async function downloaded(folder, name) {
  const file = path.join(folder, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
  return file;
}
async function downloadsTo(page, folder) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
}
// The zip's entries: name, date (seconds since 1970, local), size.
const zipListing = (zipPath) => execFileSync('python3', ['-c', `
import sys, time, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, int(time.mktime(info.date_time + (0, 0, -1))), info.file_size)`, zipPath]).toString();
const zipBytes = (zipPath, name) => execFileSync('python3', ['-c', `
import sys, zipfile
sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))`, zipPath, name]);
let zips = 0;
// Clicks "Download all" and returns the zip's path.
async function downloadAll(page) {
  const folder = path.join(work, `zip${++zips}`);
  await downloadsTo(page, folder);
  await page.click('#download-all');
  return downloaded(folder, 'recordings.zip');
}
// The file chooser that a key opens.
async function chooserOn(page, key) {
  const chooser = page.waitForFileChooser();
  await page.evaluate(() => 0);  // the browser now hands choosers to the test
  await page.keyboard.press(key);
  return chooser;
}
const focused = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.id);
const fitsWidth = (page) => page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth);

for (const failure of await logicFailures(webFolder, texts)) check(false, failure);

const server = await serve(webFolder);
try {
  // English.
  let browser = await launch('en-US');
  const urls = [];
  let page = await open(browser, `${server.origin}/`, urls);
  check(await page.$eval('h1', (h) => h.textContent) === texts.en.Title, 'English title');
  check(await page.$eval('#bitrate', (list) => list.disabled) && await page.$eval('#no-wav', (box) => box.disabled),
        'the bit rate and MP3 only wait for MP3');
  await page.screenshot({path: path.join(screenshots, 'en-desktop-before.png')});
  const loaded = server.requests.length;
  const names = [...Object.keys(good), ...Object.keys(bad)];
  await convert(page, names.map((name) => path.join(input, name)), {mp3: true});
  await page.screenshot({path: path.join(screenshots, 'en-desktop-after.png'), fullPage: true});
  const shown = await rows(page);
  check(shown.length === names.length, `a row per file: ${shown.length}`);
  check(shown.map((row) => row.name).join('|') === [...names].sort().join('|'), `rows in name order: ${shown.map((row) => row.name)}`);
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
  check(await page.$eval('#summary', (line) => line.textContent) === '2 of 6 done, 4 failed' &&
        await page.$eval('#announce', (region) => region.textContent) === '2 of 6 done, 4 failed',
        'the batch\'s line, shown and told');

  // A running conversion is cancelled, the focus stays on its row, and it can
  // be converted again or removed.
  await page.click('#mp3');
  const longRow = (await rows(page)).length;
  const nth = (n) => `#rows li:nth-child(${n + 1})`;
  await (await page.$('#files')).uploadFile(path.join(input, 'long.rec'));
  await page.waitForFunction((n) => document.querySelectorAll('#rows li')[n]?.dataset.state === 'working', {}, longRow);
  check(await page.$eval('#download-all', (button) => button.textContent) === texts.en.WebDownloadSome.replace('%1', '2'),
        'Download all says what it holds while a batch runs');
  await page.click(`${nth(longRow)} .cancel`);
  await page.waitForFunction((n) => document.querySelectorAll('#rows li')[n].dataset.state === 'cancelled', {}, longRow);
  check((await rows(page))[longRow].note === texts.en.WebCancelled, 'a cancelled row says so');
  check(await focused(page) === 'Retry long.rec', `the focus after Cancel: ${await focused(page)}`);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => document.querySelectorAll('#rows li')[n].dataset.state === 'working', {}, longRow);
  await page.click(`${nth(longRow)} .remove`);
  check((await rows(page)).length === longRow, 'a running row removed');
  check(await focused(page) === `Remove ${shown.at(-1).name}`, `the focus after Remove: ${await focused(page)}`);
  // Cancel all stops the running and the waiting ones.
  const batchStart = (await rows(page)).length;
  fs.copyFileSync(path.join(input, 'long.rec'), path.join(input, 'long2.rec'));
  fs.copyFileSync(path.join(input, 'long.rec'), path.join(input, 'long3.rec'));
  await (await page.$('#files')).uploadFile(...['long.rec', 'long2.rec', 'long3.rec'].map((n) => path.join(input, n)));
  await page.waitForFunction((n) => document.querySelectorAll('#rows li')[n]?.dataset.state === 'working', {}, batchStart);
  await page.click('#cancel-all');
  await page.waitForFunction((n) => [...document.querySelectorAll('#rows li')].slice(n).every(
    (row) => row.dataset.state === 'cancelled'), {}, batchStart);
  check(await page.$eval('#cancel-all', (button) => button.disabled), 'Cancel all is done with once nothing runs');
  check(await focused(page) === 'choose-files', `the focus after Cancel all: ${await focused(page)}`);
  // A worker stops at its next piece of recording, and removes what it wrote.
  let kept;
  for (let i = 0; i < 100 && kept?.length !== 4; ++i) {
    if (i > 0) await new Promise((resolve) => setTimeout(resolve, 200));
    kept = Object.values(await folders(page)).flat();
  }
  check(kept.length === 4, `only the finished outputs are kept, nothing of the cancelled ones: ${kept}`);
  for (let i = 0; i < 3; ++i) await page.click(`${nth(batchStart)} .remove`);

  // A folder gives its recordings and those of its subfolders; one without
  // any says so.
  const noRecordings = path.join(work, 'noRecordings');
  fs.mkdirSync(noRecordings);
  fs.writeFileSync(path.join(noRecordings, 'notes.txt'), 'no recording');
  await (await page.$('#folder')).uploadFile(noRecordings);
  await page.waitForFunction((note) => document.querySelector('#batch-note').textContent === note, {}, texts.en.WebNoRecordings);
  check(true, 'a folder without recordings says so');
  const beforeFolder = (await rows(page)).length;
  await convert(page, [voice], {mp3: true, input: '#folder'});
  const fromFolder = (await rows(page)).slice(beforeFolder).map((row) => `${row.name} ${row.state}`);
  check(fromFolder.join(', ') === 'VOICE/A001.REC done, VOICE/sub/B002.act done', `the folder's rows: ${fromFolder}`);

  // Download all: one zip in the recordings' folders, each output dated like
  // its recording.
  let listing = zipListing(await downloadAll(page));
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

  // Neither the page nor its workers reach another origin, whatever the
  // host sends: a second server on this machine sees nothing.
  const other = await serve(work);
  try {
    const attempt = (url) => fetch(url).then((response) => `reached: ${response.status}`, (error) => `blocked: ${error.message}`);
    const workers = page.workers();
    check(workers.length > 0, 'the page has workers');
    for (const worker of workers) {
      const result = await worker.evaluate(attempt, `${other.origin}/in/notes.rec`);
      check(result.startsWith('blocked'), `a worker's request to another origin: ${result}`);
    }
    const fromPage = await page.evaluate(attempt, `${other.origin}/in/notes.rec`);
    check(fromPage.startsWith('blocked'), `the page's request to another origin: ${fromPage}`);
    check(other.requests.length === 0, `the other origin saw ${other.requests.length} requests`);
  } finally {
    other.close();
  }

  // Two A001.rec from two folders, chosen one after the other as files and
  // as folders, give a row each and the zip holds all, each in its own
  // place; a recording chosen again converts again with the options of now.
  // A third one has the first one's size and date, but not its bytes.
  const [one, two, three] = ['one', 'two', 'three'].map((name) => path.join(work, name, 'VOICE'));
  const otherSpeech = Buffer.from(speech);
  otherSpeech[600] ^= 0xff;
  for (const [folder, bytes] of [[one, speech], [two, voiced], [three, otherSpeech]]) {
    fs.mkdirSync(folder, {recursive: true});
    fs.writeFileSync(path.join(folder, 'A001.rec'), bytes);
    fs.utimesSync(path.join(folder, 'A001.rec'), dated, dated);
  }
  await page.click('#clear');  // everything downloaded: nothing to ask
  check((await rows(page)).length === 0, 'Clear clears');
  check(await focused(page) === 'choose-files', `the focus after Clear: ${await focused(page)}`);
  await convert(page, [path.join(one, 'A001.rec')]);
  await convert(page, [path.join(two, 'A001.rec')]);
  await convert(page, [path.join(three, 'A001.rec')]);
  await convert(page, [one], {input: '#folder'});
  await convert(page, [two], {input: '#folder'});
  await convert(page, [path.join(one, 'A001.rec')], {mp3: true});
  await convert(page, [path.join(one, 'A001.rec')], {mp3: true, noWav: true});
  const twice = await rows(page);
  check(twice.length === 7 && twice.every((row) => row.state === 'done'), `a row for each: ${twice.map((row) => row.state)}`);
  check(twice[5].links.map((link) => link.name).join(' ') === 'A001.wav A001.mp3', `chosen again with MP3: ${twice[5].links.map((link) => link.name)}`);
  check(twice[6].links.map((link) => link.name).join(' ') === 'A001.mp3' && twice[6].audio, `MP3 only: ${twice[6].links.map((link) => link.name)}`);
  const zipPath = await downloadAll(page);
  listing = zipListing(zipPath).split('\n').filter(Boolean).map((line) => line.split(' ').slice(0, -2).join(' ')).sort().join(' ');
  check(listing === 'A001 (2).wav A001 (3).wav A001.mp3 A001.wav VOICE (2)/A001.wav VOICE/A001.wav', `the zip of both A001.rec: ${listing}`);
  const speechWav = fs.readFileSync(path.join(reference, 'speech.wav'));
  const voicedWav = fs.readFileSync(path.join(reference, `${base('voiced 录音 "1".rec')}.wav`));
  check(zipBytes(zipPath, 'A001.wav').equals(speechWav) && zipBytes(zipPath, 'A001 (2).wav').equals(voicedWav) &&
        !zipBytes(zipPath, 'A001 (3).wav').equals(speechWav) &&
        zipBytes(zipPath, 'VOICE (2)/A001.wav').equals(voicedWav), 'each A001 in the zip is its own recording\'s');

  // Leaving with outputs never downloaded asks first; with everything
  // downloaded it does not.
  const leave = async (somePage) => {
    let asked = null;
    somePage.once('dialog', (dialog) => {
      asked = dialog.type();
      dialog.accept();
    });
    const closed = new Promise((resolve) => somePage.once('close', resolve));
    await somePage.close({runBeforeUnload: true});
    await Promise.race([closed, new Promise((resolve) => setTimeout(resolve, 5000))]);
    return asked;
  };
  check(await leave(page) === null, 'leaving after Download all asks nothing');
  page = await open(browser, `${server.origin}/`);
  await page.click('#mp3');  // the page is used: the browser asks only on pages used
  await convert(page, [path.join(input, 'speech.ACT')]);
  let question = null;
  page.once('dialog', (dialog) => {
    question = dialog.type();
    dialog.dismiss();
  });
  await page.click('#clear');
  check(question === 'confirm' && (await rows(page)).length === 1, `Clear asks first with outputs never downloaded: ${question}`);
  check(await leave(page) === 'beforeunload', 'leaving with outputs never downloaded asks first');
  await browser.close();

  // The outputs are kept in the page's own folder of the site's storage. A
  // second page leaves them alone and removes a folder that no open page
  // owns; a full storage is told on the row, and nothing of it is left.
  browser = await launch('en-US');
  page = await open(browser, `${server.origin}/`);
  await convert(page, [path.join(input, 'speech.ACT')]);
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
  const keepFailed = texts.en.WebKeepFailed.replace('%1', '');
  check(full.state === 'failed' && full.note.startsWith(keepFailed), `a full storage on the row: ${full.note}`);
  found = await folders(second);
  check(found[secondOwn].length === 0, `nothing is left of outputs that could not be kept: ${found[secondOwn]}`);
  // With room again, Retry converts it.
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: server.origin});
  await second.click('#rows li .retry');
  await ended(second, 1);
  check((await rows(second))[0].state === 'done', 'a failed row retried');
  await browser.close();

  // The keyboard alone: Tab to the chooser (past the options), Enter, choose,
  // convert, Tab to the WAV, Enter downloads it. Space opens the folder's.
  browser = await launch('en-US');
  page = await open(browser, `${server.origin}/`);
  const tabbed = [];
  for (let i = 0; i < 20 && tabbed.at(-1) !== 'choose-files'; ++i) {
    await page.keyboard.press('Tab');
    tabbed.push(await page.evaluate(() => document.activeElement.id));
  }
  check(tabbed.indexOf('mp3') >= 0 && tabbed.indexOf('mp3') < tabbed.indexOf('choose-files'),
        `the options come before the chooser: ${tabbed}`);
  let chooser = await chooserOn(page, 'Enter');
  await chooser.accept([path.join(input, 'speech.ACT')]);
  await ended(page, 1);
  const keyboardFolder = path.join(work, 'keyboard');
  await downloadsTo(page, keyboardFolder);
  for (let i = 0; i < 30 && await page.evaluate(() => document.activeElement.download) !== 'speech.wav'; ++i) {
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  const keyboardWav = await downloaded(keyboardFolder, 'speech.wav');
  check(fs.existsSync(keyboardWav) && fs.readFileSync(keyboardWav).equals(speechWav), 'the WAV downloaded with the keyboard');
  await page.focus('#choose-folder');
  chooser = await chooserOn(page, 'Space');
  await chooser.cancel();
  check(true, 'Space opens the folder\'s chooser');
  await browser.close();

  // Each language: axe-core before, during and after a batch, the phone's
  // width (and the narrowest, 320 px) with long names, the language kept
  // for the next visit. Dark mode once.
  const longName = path.join(input, 'Recording_of_the_meeting_with_a_very_long_name_0123456789012345678901234567890.rec');
  fs.copyFileSync(path.join(input, 'long.rec'), longName);
  browser = await launch('en-US');
  for (const language of ['en', 'zh-CN', 'zh-TW']) {
    page = await open(browser, `${server.origin}/`);
    await page.setViewport({width: 360, height: 740});
    await page.select('#language', language);
    const shot = (when) => (language === 'zh-TW' ? null : page.screenshot(
      {path: path.join(screenshots, `${language === 'en' ? 'en' : 'zh'}-phone-${when}.png`), fullPage: true}));
    let violations = await axeViolations(page);
    check(violations.length === 0, `${language} before a batch: axe finds ${violations.join('; ')}`);
    await shot('before');
    const count = (await rows(page)).length;
    await (await page.$('#files')).uploadFile(longName, path.join(input, 'notes.rec'), path.join(input, 'speech.ACT'));
    await page.waitForFunction(() => document.querySelector('#rows li[data-state="working"]'));
    violations = await axeViolations(page);
    check(violations.length === 0, `${language} during a batch: axe finds ${violations.join('; ')}`);
    check(await fitsWidth(page), `${language} at 360 px during a batch: no sideways scrolling`);
    await shot('during');
    await ended(page, count + 3);
    violations = await axeViolations(page);
    check(violations.length === 0, `${language} after a batch: axe finds ${violations.join('; ')}`);
    check(await fitsWidth(page), `${language} at 360 px after a batch: no sideways scrolling`);
    await shot('after');
    await page.setViewport({width: 320, height: 640});
    check(await fitsWidth(page), `${language} at 320 px: no sideways scrolling`);
    if (language === 'zh-CN') {
      await page.setViewport({width: 1200, height: 700});
      await page.screenshot({path: path.join(screenshots, 'zh-desktop-after.png'), fullPage: true});
    }
    if (language === 'zh-TW') {
      await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: 'dark'}]);
      violations = await axeViolations(page);
      check(violations.length === 0, `dark: axe finds ${violations.join('; ')}`);
      await page.screenshot({path: path.join(screenshots, 'zh-TW-dark-phone.png'), fullPage: true});
    }
    await page.close();
  }
  page = await open(browser, `${server.origin}/`);
  check(await page.$eval('h1', (h) => h.textContent) === texts['zh-TW'].Title, 'the language chosen is kept for the next visit');
  await browser.close();

  // Without JavaScript: a line in each language, and no dead controls.
  browser = await launch('en-US');
  page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.goto(`${server.origin}/`);
  const bare = await page.evaluate(() => document.body.innerText);
  check(['This page', '本页', '本頁'].every((line) => bare.includes(line)) && await page.$eval('main', (main) => main.hidden) &&
        !await page.$eval('#language', (list) => list.checkVisibility()), `without JavaScript: ${bare}`);
  await browser.close();

  // Chinese: the texts of the kit's tables, chosen from the browser's
  // language; in a browser without a private file system, whose outputs are
  // kept as Blobs.
  browser = await launch('zh-CN');
  page = await open(browser, `${server.origin}/`, [], () => delete StorageManager.prototype.getDirectory);
  check(await page.$eval('h1', (h) => h.textContent) === texts['zh-CN'].Title, 'simplified Chinese title');
  await page.screenshot({path: path.join(screenshots, 'zh-desktop-before.png')});
  // The same recording under another extension would make the same outputs.
  fs.copyFileSync(path.join(input, 'voiced 录音 "1".rec'), path.join(input, 'voiced 录音 "1".act'));
  fs.utimesSync(path.join(input, 'voiced 录音 "1".act'), dated, dated);
  await convert(page, ['notes.rec', 'voiced 录音 "1".rec', 'empty.rec', 'voiced 录音 "1".act'].map(
    (name) => path.join(input, name)), {mp3: true});
  const chinese = await rows(page);
  check(chinese[1].note === texts['zh-CN'].WebNotRecording, `Chinese reason: ${chinese[1].note}`);
  check(chinese[2].state === 'done' && chinese[2].kind === texts['zh-CN'].WebKindLong, `Chinese kind: ${chinese[2].kind}`);
  const [blobWav, blobMp3] = chinese[2].links;
  const voicedBase = base('voiced 录音 "1".rec');
  check((await download(page, blobWav.href)).equals(voicedWav), 'a WAV kept as a Blob is voxconv-cli\'s, byte for byte');
  check((await download(page, blobMp3.href)).equals(ploverMp3(path.join(reference, `${voicedBase}.wav`), voicedBase)),
        'an MP3 kept as Blobs is plover\'s, byte for byte');
  check(chinese[3].note === texts['zh-CN'].WebClash.replace('%1', 'voiced 录音 "1".act'), `a clash: ${chinese[3].note}`);
  check(!chinese[3].buttons.some((label) => label.startsWith(texts['zh-CN'].WebRetryOf.replace('%1', ''))), 'a clash offers no retry');
  await page.select('#language', 'zh-TW');
  check(await page.$eval('h1', (h) => h.textContent) === texts['zh-TW'].Title, 'the switch to traditional Chinese');
  check((await rows(page))[0].note === texts['zh-TW'].WebEmpty, 'rows follow the switch');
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
    const prefix = texts.en.WebModuleFailed.replace('%1', '');
    check(row.state === 'failed' && row.note.startsWith(prefix) && row.note.length > prefix.length,
          `a failure inside the converter on its row: ${row.note}`);
  } finally {
    await browser.close();
    brokenServer.close();
  }

  // Offline: after a first visit the page loads and converts with its
  // server gone.
  const offlineServer = await serve(webFolder);
  browser = await launch('en-US');
  try {
    page = await open(browser, `${offlineServer.origin}/`);
    offlineServer.close();
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.reload({waitUntil: 'load'});
    await ready(page);
    await convert(page, [path.join(input, 'speech.ACT')]);
    const [row] = await rows(page);
    check(row.state === 'done' && (await download(page, row.links[0].href)).equals(speechWav),
          `offline, a reload converts a recording: ${row.state} ${row.note}`);
    // Installable as an app.
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `installable: ${JSON.stringify(installabilityErrors)}`);
  } finally {
    await browser.close();
  }

  // A changed page is a new service worker, which brings the new files and
  // drops the old ones.
  const changing = path.join(work, 'changing');
  fs.cpSync(webFolder, changing, {recursive: true});
  const changingServer = await serve(changing);
  browser = await launch('en-US');
  try {
    page = await open(browser, `${changingServer.origin}/`);
    fs.appendFileSync(path.join(changing, 'page.css'), '/* changed */\n');
    const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
    execFileSync('node', [path.join(sources, 'make_service_worker.mjs'), path.join(sources, 'service_worker.js'), changing]);
    await page.evaluate(() => new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', resolve);
      navigator.serviceWorker.getRegistration().then((registration) => registration.update());
    }));
    await page.reload({waitUntil: 'load'});
    await ready(page);
    changingServer.close();
    const kept = await page.evaluate(async () => ({
      css: await (await fetch('page.css')).text(),
      caches: await caches.keys(),
    }));
    check(kept.css.includes('/* changed */') && kept.caches.length === 1, `a changed page replaces the kept files: ${kept.caches}`);
  } finally {
    await browser.close();
    changingServer.close();
  }
} finally {
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
