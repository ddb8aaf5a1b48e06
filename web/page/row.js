// One recording on the page: its card with name, kind, length, progress,
// result, player, download links and buttons, kept up to its state in the
// page's language. States: waiting, working, done, failed, cancelled.
import {text} from './language.js';
import {outputBase} from './output_names.js';
import {kindTexts} from './tables.js';

const OUTCOME_TEXTS = {
  empty: 'WebEmpty', notRecording: 'WebNotRecording', wholeKind: 'WebWholeKind',
  truncated: 'WebTruncated', tooLong: 'WebTooLong', encoderFailed: 'WebEncoderFailed',
  divisionMisuse: 'WebDivisionMisuse',
  crash: 'WebModuleFailed', unreadable: 'WebReadFailed', unkept: 'WebKeepFailed',
};

function formatDuration(seconds) {
  const s = Math.floor(seconds);
  const pad = (n) => String(n).padStart(2, '0');
  return `${Math.floor(s / 3600)}:${pad(Math.floor(s % 3600 / 60))}:${pad(s % 60)}`;
}

export class Row {
  // `actions`: {cancel(row), retry(row), remove(row), saved(row, format)}.
  constructor(file, path, pick, actions) {
    Object.assign(this, {file, path, pick});
    // What tells the same recording chosen again from another one of the
    // same name: the browser gives no folder beyond what was chosen.
    this.identity = `${path}\n${file.size}\n${file.lastModified}`;
    this.element = document.querySelector('#row-template').content.firstElementChild.cloneNode(true);
    this.part('.name').textContent = path;
    this.part('.cancel').onclick = () => actions.cancel(this);
    this.part('.retry').onclick = () => actions.retry(this);
    this.part('.remove').onclick = () => actions.remove(this);
    this.onSaved = (format) => actions.saved(this, format);
    this.part('progress').max = Math.max(file.size, 1);
  }
  part(selector) {
    return this.element.querySelector(selector);
  }

  // A new conversion as job `job`, with the options of now.
  start(job, options) {
    this.clearOutputs();
    Object.assign(this, {job, options, state: 'waiting', done: 0, reason: null, kind: undefined});
    this.part('progress').value = 0;
    this.show();
  }
  begin() {
    this.state = 'working';
    this.part('progress').removeAttribute('value');  // under way, nothing read yet
    this.show();
  }
  // Bytes converted so far; the bar shows them at showProgress, a few times
  // a second, since every repaint of the page costs the workers CPU.
  progress(done) {
    this.done = done;
  }
  showProgress() {
    if (this.state === 'working' && this.done > 0) this.part('progress').value = this.done;
  }
  fail(key, argument) {
    this.state = 'failed';
    this.reason = {key, argument};
    this.show();
  }
  failWith(outcome, argument) {
    this.fail(OUTCOME_TEXTS[outcome], argument);
  }
  cancelled() {
    this.state = 'cancelled';
    this.show();
  }
  finish({outcome, reason, duration, skipped, outputs}) {
    if (outcome !== 'done') return this.failWith(outcome, reason);
    Object.assign(this, {state: 'done', duration, skipped, outputs});
    this.unsaved = new Set(Object.keys(outputs));
    this.urls = {};
    for (const [format, blob] of Object.entries(outputs)) this.urls[format] = URL.createObjectURL(blob);
    const box = this.part('.outputs');
    const audio = document.createElement('audio');
    audio.controls = true;
    audio.preload = 'metadata';
    this.played = outputs.wav ? 'wav' : 'mp3';
    audio.src = this.urls[this.played];
    box.append(audio);
    for (const format of Object.keys(outputs)) {
      const link = document.createElement('a');
      link.href = this.urls[format];
      link.download = `${outputBase(this.file.name)}.${format}`;
      link.textContent = link.download;
      link.onclick = () => this.onSaved(format);
      box.append(link);
    }
    this.part('progress').value = this.part('progress').max;
    this.show();
  }
  // The outputs no longer wanted (the row converted again, or removed).
  clearOutputs() {
    for (const url of Object.values(this.urls || {})) URL.revokeObjectURL(url);
    this.part('.outputs').replaceChildren();
    Object.assign(this, {outputs: null, urls: null, unsaved: new Set()});
  }
  get running() {
    return this.state === 'waiting' || this.state === 'working';
  }
  // What a screen reader is told when the row ends.
  result() {
    return `${this.path}: ${this.part('.note').textContent || text(this.state === 'done' ? 'WebDone' : 'WebCancelled')}`;
  }

  // Brings the row's texts up to its state, in the page's language.
  show() {
    this.element.dataset.state = this.state;
    this.part('.kind').textContent = this.kind in kindTexts ? text(kindTexts[this.kind]) : '';
    this.part('.length').textContent = this.state === 'done' ? formatDuration(this.duration) : '';
    this.part('progress').setAttribute('aria-label', text('WebProgressOf', this.path));
    const notes = {
      waiting: text('WebWaiting'),
      working: text('WebWorking'),
      cancelled: text('WebCancelled'),
      failed: this.reason && text(this.reason.key, this.reason.argument),
      done: this.skipped > 0 ? text('WebSkipped', this.skipped) : '',
    };
    this.part('.note').textContent = notes[this.state] || '';
    const audio = this.part('audio');
    if (audio) audio.setAttribute('aria-label', text('WebPlayOf', `${outputBase(this.file.name)}.${this.played}`));
    const buttons = {
      cancel: ['InforIDCANCEL', 'WebCancelOf', this.running],
      retry: ['WebRetry', 'WebRetryOf', this.state === 'cancelled' || (this.state === 'failed' && this.reason.key !== 'WebClash')],
      remove: ['WebRemove', 'WebRemoveOf', true],
    };
    const focused = this.element.contains(document.activeElement) && document.activeElement;
    for (const [name, [label, named, shown]] of Object.entries(buttons)) {
      const button = this.part(`.${name}`);
      button.textContent = text(label);
      button.setAttribute('aria-label', text(named, this.path));
      button.hidden = !shown;
    }
    // A button that goes away hands the focus to the row's first one.
    if (focused && focused.hidden) this.focus();
  }
  // Focus on the row's first button.
  focus() {
    this.element.querySelector('.buttons button:not([hidden])').focus();
  }
}
