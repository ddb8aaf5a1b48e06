// One conversion at a time in its own instance of the converter's module:
// reads the recording in pieces, hands them to the module, keeps its outputs
// and posts the progress and, at the end, the finished outputs to the page.
// A fresh instance for each recording (from the module compiled once, at
// start) leaves nothing of an earlier one behind, not even after a failure
// inside the module.
import createConverter from './converter.js';

// Recording bytes a feed: a fraction of a second of work, so a cancel waits
// no longer.
const PIECE = 256 * 1024;
// Outcomes, in the order of the converter's MemoryOutcome.
const OUTCOMES = ['working', 'done', 'empty', 'notRecording', 'wholeKind', 'truncated', 'tooLong', 'encoderFailed'];

const compiled = WebAssembly.compileStreaming(fetch(new URL('converter.wasm', import.meta.url)));
let cancelled = null;  // the id of a job to stop

// A conversion's output as Blobs, which the browser may keep on disk: each
// piece goes from the module's memory straight into one, so neither the
// worker nor the page holds a long recording's WAV, and the page's thread
// never handles its bytes.
class Output {
  constructor(type) {
    this.type = type;
    this.pieces = [];
  }
  append(bytes) {
    this.pieces.push(new Blob([bytes]));
  }
  // Bytes replaced from `offset` on (the MP3's information frame).
  rewrite(offset, bytes) {
    const whole = this.blob();
    this.pieces = [whole.slice(0, offset), new Blob([bytes]), whole.slice(offset + bytes.length)];
  }
  blob() {
    return new Blob(this.pieces, {type: this.type});
  }
}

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

async function convert({id, file, title, mp3, bitrate}) {
  const outputs = [new Output('audio/wav'), new Output('audio/mpeg')];  // by OutputFormat
  const module = await instantiate((format, offset, bytes) => {
    if (offset < 0) outputs[format].append(bytes);
    else outputs[format].rewrite(offset, bytes);
  });
  const job = module._conversion_begin(file.size, mp3 ? 1 : 0, bitrate, ...tag(module, title, file.lastModified));
  let outcome = 'working';
  for (let at = 0; at < file.size && outcome === 'working'; at += PIECE) {
    const bytes = new Uint8Array(await file.slice(at, at + PIECE).arrayBuffer());
    if (cancelled === id) return postMessage({id, type: 'cancelled'});
    module.HEAPU8.set(bytes, module._conversion_input(job, bytes.length));
    outcome = OUTCOMES[module._conversion_feed(job)];
    if (at === 0) postMessage({id, type: 'kind', kind: module._conversion_kind(job)});
    postMessage({id, type: 'progress', done: Math.min(at + PIECE, file.size), total: file.size});
  }
  if (outcome === 'working') outcome = OUTCOMES[module._conversion_finish(job)];
  postMessage({
    id, type: 'end', outcome,
    duration: module._conversion_duration(job),
    skipped: module._conversion_skipped_bytes(job),
    reason: module.UTF8ToString(module._conversion_reason(job)),
    wav: outputs[0].blob(),
    mp3: outputs[1].blob(),
  });
}

onmessage = async ({data}) => {
  if (data.type === 'cancel') {
    cancelled = data.id;
    return;
  }
  try {
    await convert(data);
  } catch (error) {
    // A file the browser cannot read, or a failure inside the module (a
    // trap, or a C++ exception, which arrives as a bare number).
    if (error instanceof DOMException) {
      postMessage({id: data.id, type: 'unreadable', message: error.message});
    } else {
      postMessage({id: data.id, type: 'crash', message: error instanceof Error ? error.message : 'internal error'});
    }
  }
};
