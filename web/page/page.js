// The converter's web page: recordings in, a row each, WAV and MP3 files out,
// all in this browser. The work is done by workers (pool.js) running the
// converter's own module; this file keeps the rows and the texts.
import {downloadZip} from './lib/client-zip.js';
import {fromDrop, fromInput} from './files.js';
import {startOutputFolder} from './outputs.js';
import {WorkerPool} from './pool.js';
import {bitrates, defaultBitrate, kindTexts, texts} from './tables.js';

const OUTCOME_TEXTS = {
  empty: 'WebEmpty', notRecording: 'WebNotRecording', wholeKind: 'WebWholeKind',
  truncated: 'WebTruncated', tooLong: 'WebTooLong', encoderFailed: 'WebEncoderFailed',
  crash: 'WebModuleFailed', unreadable: 'WebReadFailed', unkept: 'WebKeepFailed',
};

const $ = (selector) => document.querySelector(selector);
const rows = new Map();  // job id -> row
let nextId = 1;
let language = browserLanguage();

// The browser's first language: Chinese of Taiwan, Hong Kong and Macao, or
// written in traditional characters, is traditional Chinese; other Chinese
// is simplified; anything else is English.
function browserLanguage() {
  const tag = (navigator.languages && navigator.languages[0] || navigator.language || 'en').toLowerCase();
  if (!tag.startsWith('zh')) return 'en';
  return /-(tw|hk|mo|hant)\b/.test(tag) ? 'zh-TW' : 'zh-CN';
}

// A text of the table; "%s" takes `argument` (never read as a format).
function text(key, argument = '') {
  return texts[language][key].replace('%s', () => argument);
}

function formatDuration(seconds) {
  const s = Math.floor(seconds);
  const pad = (n) => String(n).padStart(2, '0');
  return `${Math.floor(s / 3600)}:${pad(Math.floor(s % 3600 / 60))}:${pad(s % 60)}`;
}

// The outputs' names: the recording's without its extension, as voxconv-cli
// names them (A001.act gives A001.wav).
function baseName(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

class Row {
  constructor(id, file, path, mp3) {
    Object.assign(this, {id, file, path, mp3});
    this.state = 'waiting';
    this.element = $('#row-template').content.firstElementChild.cloneNode(true);
    this.element.querySelector('.name').textContent = path;
    this.element.querySelector('.cancel').onclick = () => pool.cancel(id);
    this.element.querySelector('progress').max = Math.max(file.size, 1);
    this.show();
  }
  outputPath(extension) {
    return this.path.slice(0, this.path.length - this.file.name.length) + baseName(this.file.name) + extension;
  }
  fail(key, argument) {
    this.state = 'failed';
    this.reason = {key, argument};
    this.show();
  }
  finish(message) {
    if (message.outcome !== 'done') return this.fail(OUTCOME_TEXTS[message.outcome], message.reason);
    this.state = 'done';
    this.duration = message.duration;
    this.skipped = message.skipped;
    this.outputs = {wav: message.wav, mp3: message.mp3};
    const links = this.element.querySelector('.links');
    const audio = document.createElement('audio');
    audio.controls = true;
    audio.preload = 'metadata';
    audio.src = URL.createObjectURL(this.outputs.wav);
    links.append(audio);
    for (const [format, extension] of [['wav', '.wav'], ['mp3', '.mp3']]) {
      if (format === 'mp3' && !this.mp3) continue;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(this.outputs[format]);
      link.download = baseName(this.file.name) + extension;
      link.textContent = link.download;
      links.append(link);
    }
    this.element.querySelector('progress').value = this.element.querySelector('progress').max;
    this.show();
  }
  // Brings the row's texts up to its state, in the page's language.
  show() {
    const cell = (name) => this.element.querySelector(name);
    this.element.dataset.state = this.state;
    cell('.kind').textContent = this.kind in kindTexts ? text(kindTexts[this.kind]) : '';
    cell('.length').textContent = this.state === 'done' ? formatDuration(this.duration) : '';
    cell('.cancel').textContent = text('InforIDCANCEL');
    cell('.cancel').hidden = this.state !== 'waiting' && this.state !== 'working';
    const notes = {
      waiting: text('WebWaiting'),
      cancelled: text('WebCancelled'),
      failed: this.reason && text(this.reason.key, this.reason.argument),
      done: this.skipped > 0 ? text('WebSkipped', String(this.skipped)) : '',
    };
    cell('.note').textContent = notes[this.state] || '';
  }
}

function report(message) {
  const row = rows.get(message.id);
  if (!row) return;
  switch (message.type) {
    case 'kind':
      row.state = 'working';
      row.kind = message.kind;
      row.show();
      break;
    case 'progress':
      row.element.querySelector('progress').value = message.done;
      break;
    case 'end':
      row.finish(message);
      break;
    case 'cancelled':
      row.state = 'cancelled';
      row.show();
      break;
    default:  // a failure inside the module, a file that cannot be read, outputs that cannot be kept
      row.fail(OUTCOME_TEXTS[message.type], message.message);
  }
  updateBatch();
}

const workers = Number(new URLSearchParams(location.search).get('workers')) || navigator.hardwareConcurrency || 2;
const pool = new WorkerPool(workers, report);
const outputFolder = await startOutputFolder();

function add(found) {
  const mp3 = $('#mp3').checked;
  const bitrate = Number($('#bitrate').value);
  // Rows cancelled or failed give way to the same recording given again.
  const live = () => [...rows.values()].filter((row) => !['cancelled', 'failed'].includes(row.state));
  const taken = new Map(live().map((row) => [row.outputPath('').toLowerCase(), row]));
  const jobs = [];
  for (const {file, path} of found) {
    const same = live().some((row) => row.path === path && row.file.size === file.size &&
                                      row.file.lastModified === file.lastModified);
    if (same) continue;  // given twice: converted once
    const row = new Row(nextId++, file, path, mp3);
    rows.set(row.id, row);
    $('#rows').append(row.element);
    const first = taken.get(row.outputPath('').toLowerCase());
    if (first) {
      row.fail('WebClash', first.path);
      continue;
    }
    taken.set(row.outputPath('').toLowerCase(), row);
    jobs.push({id: row.id, file, title: baseName(file.name), mp3, bitrate, folder: outputFolder});
  }
  pool.submit(jobs);
  updateBatch();
}

function updateBatch() {
  const all = [...rows.values()];
  $('#cancel-all').disabled = !all.some((row) => row.state === 'waiting' || row.state === 'working');
  $('#download-all').disabled = !all.some((row) => row.state === 'done');
}

// One zip of every output made, in the recordings' folders, each dated like
// its recording.
async function downloadAll() {
  const entries = [];
  for (const row of rows.values()) {
    if (row.state !== 'done') continue;
    const lastModified = new Date(row.file.lastModified);
    entries.push({name: row.outputPath('.wav'), lastModified, input: row.outputs.wav});
    if (row.mp3) entries.push({name: row.outputPath('.mp3'), lastModified, input: row.outputs.mp3});
  }
  $('#batch-note').textContent = text('WebZipping');
  const zip = await downloadZip(entries).blob();
  $('#batch-note').textContent = '';
  const link = document.createElement('a');
  link.href = URL.createObjectURL(zip);
  link.download = 'recordings.zip';
  link.click();
}

function setLanguage(chosen) {
  language = chosen;
  document.documentElement.lang = chosen;
  $('#language').value = chosen;
  document.title = text('Title');
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
  for (const row of rows.values()) row.show();
}

$('#files').onchange = (event) => {
  add(fromInput(event.target));
  event.target.value = '';
};
$('#folder').onchange = $('#files').onchange;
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
  for (const row of rows.values()) if (row.state === 'waiting' || row.state === 'working') pool.cancel(row.id);
};
$('#download-all').onclick = downloadAll;
$('#language').onchange = (event) => setLanguage(event.target.value);
$('#bitrate').append(...bitrates.map((bitrate) => new Option(bitrate, bitrate, false, bitrate === defaultBitrate)));
setLanguage(language);
updateBatch();
