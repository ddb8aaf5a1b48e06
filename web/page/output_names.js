// Where a recording's outputs go: beside it, under its name without the
// extension, as voxconv-cli names them (A001.act gives A001.wav), and in the
// zip of everything under the folders it was chosen with.

// The recording's path without its extension.
export function outputBase(path) {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  return dot > 0 ? path.slice(0, path.length - name.length + dot) : path;
}

// A base no earlier recording of the zip has (compared without case, as the
// systems that unpack it compare names): a recording of the same name from
// another folder, which the browser does not name, gets its top folder, or
// its name, numbered: "VOICE (2)/A001", "A001 (2)".
function uniqueBase(base, taken) {
  const slash = base.indexOf('/');
  for (let n = 1; ; ++n) {
    let candidate = base;
    if (n > 1) candidate = slash < 0 ? `${base} (${n})` : `${base.slice(0, slash)} (${n})${base.slice(slash)}`;
    if (!taken.has(candidate.toLowerCase())) {
      taken.add(candidate.toLowerCase());
      return candidate;
    }
  }
}

// The zip's entries for converted recordings, in the order they were chosen:
// [{identity, path, lastModified, outputs: {wav?, mp3?}}]. A recording
// chosen again (the same path, size and date: `identity`) is one recording,
// with the newest of each of its outputs.
export function zipEntries(converted) {
  const recordings = new Map();
  for (const {identity, path, lastModified, outputs} of converted) {
    if (!recordings.has(identity)) recordings.set(identity, {path, lastModified, outputs: {}});
    Object.assign(recordings.get(identity).outputs, outputs);
  }
  const taken = new Set();
  const entries = [];
  for (const {path, lastModified, outputs} of recordings.values()) {
    const base = uniqueBase(outputBase(path), taken);
    for (const format of ['wav', 'mp3']) {
      if (outputs[format]) entries.push({name: `${base}.${format}`, lastModified: new Date(lastModified), input: outputs[format]});
    }
  }
  return entries;
}
