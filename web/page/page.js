// The converter's web page: recordings in, a card each, WAV and MP3 files
// out, all in this browser. The work is done by workers (pool.js) running
// the converter's own module; this file keeps the list, the batch and the
// page's controls.
import {downloadZip} from './lib/client-zip.js';
import {fromDrop, fromInput, sameContent} from './files.js';
import {chooseLanguage, currentLanguage, text} from './language.js';
import {outputBase, zipEntries} from './output_names.js';
import {removeOutputs, startOutputFolder} from './outputs.js';
import {WorkerPool} from './pool.js';
import {Row} from './row.js';
import {describe, summarize} from './summary.js';
import {bitrates, defaultBitrate} from './tables.js';

const $ = (selector) => document.querySelector(selector);
const rows = [];           // in the order they were chosen
const jobs = new Map();    // job id -> row
let nextJob = 1;
let nextPick = 1;
// The recordings given since the page last had nothing to do; its time
// runs from its first converted bytes, so that starting the converter does
// not count as converting.
let batch = {rows: new Set(), start: null, announced: 0};
let zipping = false;
// The service worker (below): waiting for the page to settle, ready to be
// registered, or asked for (or none in this browser).
let offline = 'serviceWorker' in navigator ? 'waiting' : 'asked';
// Past this many recordings a batch is told as its line, now and then,
// rather than one result at a time.
const TOLD_ONE_BY_ONE = 10;
const TELL_EVERY_MS = 15000;

const announce = (message) => {
  $('#announce').textContent = message;
};

function report(message) {
  const row = jobs.get(message.id);
  if (!row) return;
  const final = !['start', 'kind', 'progress'].includes(message.type);
  if (final) jobs.delete(message.id);
  if (row.removed) {
    // Ended as it was removed: what it made goes too.
    if (message.type === 'end' && message.outcome === 'done') removeOutputs(outputFolder, message.id);
    return;
  }
  switch (message.type) {
    case 'start':
      row.begin();
      break;
    case 'kind':
      row.kind = message.kind;
      row.show();
      break;
    case 'progress':
      batch.start ??= performance.now();
      row.progress(message.done);
      break;
    case 'end':
      row.finish(message);
      break;
    case 'cancelled':
      row.cancelled();
      break;
    default:  // a failure inside the module, a file that cannot be read, outputs that cannot be kept
      row.failWith(message.type, message.message);
  }
  if (final) {
    if (batch.rows.size <= TOLD_ONE_BY_ONE) announce(row.result());
    updateBatch();
  } else {
    updateSummarySoon();
  }
}

const workers = Number(new URLSearchParams(location.search).get('workers')) || navigator.hardwareConcurrency || 2;
const pool = new WorkerPool(workers, report);
const outputFolder = await startOutputFolder();

// The options as they stand now; MP3 only where MP3 is asked for, as
// voxconv-cli's --no-wav.
function options() {
  const mp3 = $('#mp3').checked;
  return {mp3, wav: !(mp3 && $('#no-wav').checked), bitrate: Number($('#bitrate').value)};
}

// A row's conversion, with the options of now, for the pool.
function job(row, chosen) {
  const id = nextJob++;
  row.start(id, chosen);
  jobs.set(id, row);
  if (!rows.some((other) => other.running && other !== row)) batch = {rows: new Set(), start: null, announced: 0};
  batch.rows.add(row);
  return {id, file: row.file, title: outputBase(row.file.name), ...chosen, folder: outputFolder};
}

// Every file given gets a row. Two recordings of one pick whose outputs
// would have the same names (A001.rec and A001.act of a folder) cannot both
// be converted; the second says why. The same path in a later pick is the
// recording chosen again, or one of the same name from another folder:
// either is converted.
function add(found) {
  // A folder without recordings says so rather than nothing.
  $('#batch-note').textContent = found.length ? '' : text('WebNoRecordings');
  if (found.length === 0) {
    announce(text('WebNoRecordings'));
    return;
  }
  const chosen = options();
  const pick = nextPick++;
  const bases = new Map();  // output base, without case -> its row in this pick
  const submitted = [];
  for (const {file, path} of found) {
    const row = new Row(file, path, pick, actions);
    rows.push(row);
    $('#rows').append(row.element);
    const base = outputBase(path).toLowerCase();
    const first = bases.get(base);
    if (first && first.path !== path) {
      row.start(null, chosen);
      row.fail('WebClash', first.path);
      batch.rows.add(row);
      continue;
    }
    bases.set(base, row);
    submitted.push(job(row, chosen));
    tellApart(row);
  }
  pool.submit(submitted);
  updateBatch();
}

// A file of the same path, size and date as an earlier one is most likely
// the same recording chosen again; if its bytes differ, it is another one,
// with outputs of its own in the zip.
function tellApart(row) {
  const earlier = rows.find((other) => other !== row && other.identity === row.identity);
  if (!earlier) return;
  sameContent(earlier.file, row.file).then((same) => {
    if (!same) row.identity += `\n${row.pick}`;
  }, () => {});  // unreadable: the row fails with the reason
}

function remove(row) {
  if (row.running) {
    row.removed = true;
    pool.cancel(row.job);
  } else if (row.state === 'done') {
    removeOutputs(outputFolder, row.job);
  }
  row.clearOutputs();
  row.element.remove();
  rows.splice(rows.indexOf(row), 1);
  batch.rows.delete(row);
}

const actions = {
  cancel: (row) => pool.cancel(row.job),
  retry: (row) => {
    pool.submit([job(row, options())]);
    row.focus();
    updateBatch();
  },
  remove: (row) => {
    const at = rows.indexOf(row);
    remove(row);
    const next = rows[at] || rows[at - 1];
    if (next) next.focus();
    else $('#choose-files').focus();
    updateBatch();
  },
  saved: (row, format) => row.unsaved.delete(format),
};

const unsaved = () => rows.some((row) => row.unsaved.size > 0);

let summaryTimer = null;
function updateSummarySoon() {
  summaryTimer ??= setTimeout(updateSummary, 250);
}

function updateSummary() {
  clearTimeout(summaryTimer);
  summaryTimer = null;
  const all = [...batch.rows].map((row) => ({state: row.state, size: row.file.size, done: row.done}));
  const seconds = batch.start === null ? 0 : (performance.now() - batch.start) / 1000;
  const line = all.length ? describe(summarize(all, seconds), text) : '';
  $('#summary').textContent = line;
  for (const row of batch.rows) row.showProgress();
  return line;
}

function updateBatch() {
  const running = rows.some((row) => row.running);
  const done = rows.filter((row) => row.state === 'done').length;
  $('#cancel-all').disabled = !running;
  $('#download-all').disabled = done === 0;
  $('#download-all').textContent = running ? text('WebDownloadSome', done) : text('WebDownloadAll');
  $('#clear').disabled = rows.length === 0;
  const line = updateSummary();
  const now = performance.now();
  if (!running && batch.rows.size > 0 && batch.announced !== Infinity) {
    announce(line);  // the batch has ended
    batch.announced = Infinity;
  } else if (running && batch.rows.size > TOLD_ONE_BY_ONE && now - batch.announced > TELL_EVERY_MS) {
    announce(line);
    batch.announced = now;
  }
  // A button that can no longer be used hands the focus on.
  if (document.activeElement?.disabled) $('#choose-files').focus();
  if (!running) keepOffline();
}

// One zip of every output made, in the recordings' folders, each dated like
// its recording.
async function downloadAll() {
  if (zipping) return;
  const converted = rows.filter((row) => row.state === 'done');
  const entries = zipEntries(converted.map((row) => (
    {identity: row.identity, path: row.path, lastModified: row.file.lastModified, outputs: row.outputs})));
  zipping = true;
  $('#batch-note').textContent = text('WebZipping');
  announce(text('WebZipping'));
  try {
    const zip = await downloadZip(entries).blob();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(zip);
    link.download = 'recordings.zip';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    for (const row of converted) row.unsaved.clear();
    $('#batch-note').textContent = '';
  } catch (error) {
    $('#batch-note').textContent = text('WebKeepFailed', error.message);
  } finally {
    zipping = false;
  }
}

function clear() {
  if (unsaved() && !confirm(text('WebClearConfirm'))) return;
  for (const row of [...rows]) remove(row);
  $('#choose-files').focus();
  updateBatch();
}

function setLanguage(chosen) {
  document.documentElement.lang = chosen;
  $('#language').value = chosen;
  document.title = text('Title');
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  $('#rows').setAttribute('aria-label', text('WebRecordings'));
  for (const row of rows) row.show();
  updateBatch();
}

function showOptions() {
  $('#bitrate').disabled = !$('#mp3').checked;
  $('#no-wav').disabled = !$('#mp3').checked;
}

for (const input of [$('#files'), $('#folder')]) {
  input.onchange = () => {
    add(fromInput(input));
    input.value = '';
  };
}
$('#choose-files').onclick = () => $('#files').click();
$('#choose-folder').onclick = () => $('#folder').click();
const dropZone = $('#drop');
dropZone.ondragover = (event) => {
  event.preventDefault();
  dropZone.classList.add('over');
};
dropZone.ondragleave = () => dropZone.classList.remove('over');
dropZone.ondrop = async (event) => {
  event.preventDefault();
  dropZone.classList.remove('over');
  add(await fromDrop(event.dataTransfer));
};
// A file dropped beside the zone is not opened by the browser in the page's place.
document.ondragover = (event) => event.preventDefault();
document.ondrop = (event) => event.preventDefault();
$('#cancel-all').onclick = () => {
  for (const row of rows) if (row.running) pool.cancel(row.job);
};
$('#download-all').onclick = downloadAll;
$('#clear').onclick = clear;
$('#mp3').onchange = showOptions;
$('#language').onchange = (event) => {
  chooseLanguage(event.target.value);
  setLanguage(event.target.value);
};
// Leaving while recordings convert, or with outputs never downloaded, asks
// first (the browser's own question).
addEventListener('beforeunload', (event) => {
  if (rows.some((row) => row.running) || unsaved()) {
    event.preventDefault();
    event.returnValue = '';
  }
});
$('#bitrate').append(...bitrates.map((bitrate) => new Option(bitrate, bitrate, false, bitrate === defaultBitrate)));
showOptions();
setLanguage(currentLanguage());
for (const element of document.querySelectorAll('.needs-script')) element.hidden = false;

// The page's files kept for use without a network, fetched by the service
// worker once the page has been loaded for a while with nothing to convert,
// so that they hold up neither the first visit nor its first recordings.
const OFFLINE_AFTER_MS = 2000;
function keepOffline() {
  if (offline !== 'ready' || rows.some((row) => row.running)) return;
  offline = 'asked';
  navigator.serviceWorker.register('sw.js').catch(() => {});  // without it the page still works online
}
function waitToKeepOffline() {
  setTimeout(() => {
    if (offline === 'waiting') offline = 'ready';
    keepOffline();
  }, OFFLINE_AFTER_MS);
}
if (document.readyState === 'complete') waitToKeepOffline();
else addEventListener('load', waitToKeepOffline);
