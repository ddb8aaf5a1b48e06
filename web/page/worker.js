// One conversion at a time in its own instance of the converter's module:
// reads the recording in pieces, hands them to the module, keeps its outputs
// (the WAV unless left out, the MP3 when asked for) and posts the progress
// and, at the end, the finished outputs to the page.
// A fresh instance for each recording (from the module compiled once, at
// start) leaves nothing of an earlier one behind, not even after a failure
// inside the module.
import createConverter from './converter.js';
import {ConversionOutputs, KeepError} from './outputs.js';
import {outcomes} from './tables.js';

// Recording bytes a read, and a feed: a feed is a few hundredths of a second
// of work, so the row's progress moves smoothly and a cancel waits no longer.
const PIECE = 256 * 1024;
const FEED = 16 * 1024;

const compiled = WebAssembly.compileStreaming(fetch(new URL('converter.wasm', import.meta.url)));
let cancelled = null;  // the id of a job to stop

function instantiate(onOutput) {
  return compiled.then((wasm) => createConverter({
    onOutput,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
  }));
}

// The MP3's tag: the outputs' name as its title, and the recording's date
// in this computer's time, as voxconv-cli tags it.
function tag(module, title, lastModified) {
  const size = module.lengthBytesUTF8(title) + 1;
  const text = module._malloc(size);
  module.stringToUTF8(title, text, size);
  const date = new Date(lastModified);
  return [text, date.getFullYear(), date.getMonth() + 1, date.getDate(), date.getHours(), date.getMinutes()];
}

class ReadError extends Error {}

// A piece of the recording; a failure to read it is the file's.
async function read(file, at) {
  try {
    return new Uint8Array(await file.slice(at, at + PIECE).arrayBuffer());
  } catch (error) {
    throw new ReadError(error.message);
  }
}

// Converts a recording; returns the message that ends its job.
async function convert({id, file, title, mp3, bitrate}, outputs) {
  const module = await instantiate((format, offset, bytes) => outputs.write(format, offset, bytes));
  const job = module._conversion_begin(file.size, mp3 ? 1 : 0, bitrate, ...tag(module, title, file.lastModified));
  let outcome = 'working';
  for (let at = 0; at < file.size && outcome === 'working'; at += PIECE) {
    const piece = await read(file, at);
    if (cancelled === id) return {id, type: 'cancelled'};
    for (let from = 0; from < piece.length && outcome === 'working'; from += FEED) {
      const bytes = piece.subarray(from, from + FEED);
      module.HEAPU8.set(bytes, module._conversion_input(job, bytes.length));
      outcome = outcomes[module._conversion_feed(job)];
      if (at + from === 0) postMessage({id, type: 'kind', kind: module._conversion_kind(job)});
      postMessage({id, type: 'progress', done: at + from + bytes.length});
    }
  }
  if (outcome === 'working') outcome = outcomes[module._conversion_finish(job)];
  return {
    id, type: 'end', outcome,
    duration: module._conversion_duration(job),
    skipped: module._conversion_skipped_bytes(job),
    reason: module.UTF8ToString(module._conversion_reason(job)),
    ...(outcome === 'done' ? {outputs: await outputs.keep()} : {}),
  };
}

// Failures: a file the browser cannot read, outputs that cannot be kept, or
// a failure inside the module (a trap, or a C++ exception, which arrives as
// a bare number).
function failure(id, error) {
  if (error instanceof ReadError) return {id, type: 'unreadable', message: error.message};
  if (error instanceof KeepError) return {id, type: 'unkept', message: error.message};
  return {id, type: 'crash', message: error instanceof Error ? error.message : 'internal error'};
}

onmessage = async ({data}) => {
  if (data.type === 'cancel') {
    cancelled = data.id;
    return;
  }
  postMessage({id: data.id, type: 'start'});
  let outputs = null;
  let ended;
  try {
    outputs = await ConversionOutputs.open(data.folder, data.id, {wav: data.wav, mp3: data.mp3});
    ended = await convert(data, outputs);
  } catch (error) {
    ended = failure(data.id, error);
  }
  if (outputs && !(ended.type === 'end' && ended.outcome === 'done')) await outputs.discard();
  postMessage(ended);
};
