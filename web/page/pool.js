// Conversions run in Web Workers, one a core, so the page stays responsive:
// jobs wait for a free worker, the largest recording first, so that a batch
// does not end with one long conversion running alone. Every worker is
// started with the page, so nothing is fetched once conversions run.

const FINAL = new Set(['end', 'cancelled', 'crash', 'unreadable', 'unkept']);

// A worker started from a URL of this page's own (blob:) lives under the
// page's policy, which lets it reach nothing but the page's own files; one
// started from its script's address would live under whatever policy the
// host sends with that script, often none.
const workerUrl = URL.createObjectURL(new Blob([`import ${JSON.stringify(new URL('worker.js', import.meta.url).href)};`],
                                               {type: 'text/javascript'}));

export class WorkerPool {
  // report(message) gets every message of every job ({id, type, ...}).
  constructor(size, report) {
    this.report = report;
    this.queue = [];
    this.idle = [];
    this.running = new Map();  // worker -> job id
    this.broken = new Map();   // worker -> why it cannot work
    for (let i = 0; i < size; ++i) this.start();
  }

  start() {
    const worker = new Worker(workerUrl, {type: 'module'});
    worker.onmessage = ({data}) => this.handle(worker, data);
    // A worker whose script cannot load answers nothing: its job, and every
    // later one it is given, fails with the reason.
    worker.onerror = (event) => {
      event.preventDefault();
      this.broken.set(worker, event.message || 'the converter cannot be loaded');
      if (this.running.has(worker)) this.handle(worker, {id: this.running.get(worker), type: 'crash', message: this.broken.get(worker)});
    };
    this.idle.push(worker);
  }

  // Jobs given together are queued together, so that the largest of them
  // starts first.
  submit(jobs) {
    this.queue.push(...jobs);
    this.queue.sort((a, b) => b.file.size - a.file.size);
    this.next();
  }

  // A waiting job is dropped; a running one is told to stop.
  cancel(id) {
    const waiting = this.queue.findIndex((job) => job.id === id);
    if (waiting >= 0) {
      this.queue.splice(waiting, 1);
      this.report({id, type: 'cancelled'});
      return;
    }
    for (const [worker, running] of this.running) {
      if (running === id) worker.postMessage({type: 'cancel', id});
    }
  }

  handle(worker, message) {
    if (this.running.get(worker) !== message.id) return;
    this.report(message);
    if (FINAL.has(message.type)) {
      this.running.delete(worker);
      this.idle.push(worker);
      this.next();
    }
  }

  next() {
    while (this.idle.length > 0 && this.queue.length > 0) {
      const worker = this.idle.shift();
      const job = this.queue.shift();
      this.running.set(worker, job.id);
      if (this.broken.has(worker)) {
        this.handle(worker, {id: job.id, type: 'crash', message: this.broken.get(worker)});
      } else {
        worker.postMessage(job);
      }
    }
  }
}
