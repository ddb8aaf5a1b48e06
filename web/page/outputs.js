// Where the converted files are kept while the page is open. Where the
// browser can, in a folder of the site's private file system that this page
// owns: its workers write each piece straight from the converter's memory
// into a file, which costs the browser almost nothing, where handing it the
// same bytes as Blobs takes about a second of its time for a batch of
// 85 MB. Elsewhere (an older browser, some private windows, a page not served
// from a secure origin), as Blobs.

const PREFIX = 'outputs-';

// The page's folder, made at start; null where outputs are kept as Blobs. A
// page holds a lock named like its folder for as long as it is open, so the
// folders of pages that have gone (closed, or crashed before they could
// remove theirs) are found and removed, and those of other open pages are
// left alone.
export async function startOutputFolder() {
  try {
    const root = await navigator.storage.getDirectory();
    const name = PREFIX + crypto.randomUUID();
    await new Promise((held) => navigator.locks.request(name, () => {
      held();
      return new Promise(() => {});  // kept until the page goes
    }));
    for await (const entry of root.keys()) {
      if (!entry.startsWith(PREFIX) || entry === name) continue;
      navigator.locks.request(entry, {ifAvailable: true},
                              (lock) => lock && root.removeEntry(entry, {recursive: true}).catch(() => {}));
    }
    await root.getDirectoryHandle(name, {create: true});
    addEventListener('pagehide', () => root.removeEntry(name, {recursive: true}).catch(() => {}));
    return name;
  } catch {
    return null;
  }
}

// A failure to keep an output (the disk or the site's storage is full).
export class KeepError extends Error {}

// One output in a file of the page's folder, written in place.
class FileOutput {
  static async create(folder, name, type) {
    const handle = await folder.getFileHandle(name, {create: true});
    return new FileOutput(folder, name, type, handle, await handle.createSyncAccessHandle());
  }
  constructor(folder, name, type, handle, access) {
    Object.assign(this, {folder, name, type, handle, access, size: 0});
  }
  append(bytes) {
    this.write(bytes, this.size);
    this.size += bytes.length;
  }
  write(bytes, at) {
    if (this.access.write(bytes, {at}) !== bytes.length) throw new KeepError('not every byte could be written');
  }
  async keep() {
    await this.access.close();
    const file = await this.handle.getFile();
    return file.slice(0, file.size, this.type);
  }
  async discard() {
    await this.access.close();
    await this.folder.removeEntry(this.name);
  }
}

// One output as Blobs, each piece copied out of the converter's memory.
class BlobOutput {
  constructor(type) {
    this.type = type;
    this.pieces = [];
  }
  append(bytes) {
    this.pieces.push(new Blob([bytes]));
  }
  write(bytes, at) {
    const whole = new Blob(this.pieces);
    this.pieces = [whole.slice(0, at), new Blob([bytes]), whole.slice(at + bytes.length)];
  }
  keep() {
    return new Blob(this.pieces, {type: this.type});
  }
  async discard() {}
}

// The outputs by the converter's OutputFormat.
const FORMATS = [{name: 'wav', type: 'audio/wav'}, {name: 'mp3', type: 'audio/mpeg'}];

// A conversion's outputs: the WAV unless left out, and the MP3 when asked
// for. Bytes of an output left out are dropped as they come.
export class ConversionOutputs {
  // The outputs of job `id`, in the page's folder `folderName` (null: as
  // Blobs).
  static async open(folderName, id, {wav, mp3}) {
    const wanted = [wav, mp3];
    const outputs = new ConversionOutputs(FORMATS.map(() => null));
    try {
      const folder = folderName && 'createSyncAccessHandle' in (globalThis.FileSystemFileHandle?.prototype ?? {}) &&
                     await (await navigator.storage.getDirectory()).getDirectoryHandle(folderName);
      for (const [format, {name, type}] of FORMATS.entries()) {
        if (!wanted[format]) continue;
        outputs.files[format] = folder ? await FileOutput.create(folder, `${id}.${name}`, type) : new BlobOutput(type);
      }
    } catch (error) {
      await outputs.discard();
      throw new KeepError(error.message);
    }
    return outputs;
  }
  constructor(files) {
    this.files = files;
  }
  // Bytes appended (`offset` below 0), or replacing those from `offset` on.
  write(format, offset, bytes) {
    if (!this.files[format]) return;
    try {
      if (offset < 0) this.files[format].append(bytes);
      else this.files[format].write(bytes, offset);
    } catch (error) {
      throw error instanceof KeepError ? error : new KeepError(error.message);
    }
  }
  // The finished outputs as Blobs: {wav, mp3}, those asked for.
  async keep() {
    try {
      const kept = {};
      for (const [format, file] of this.files.entries()) if (file) kept[FORMATS[format].name] = await file.keep();
      return kept;
    } catch (error) {
      throw new KeepError(error.message);
    }
  }
  // Removes what was written; what cannot be removed now goes with the folder.
  async discard() {
    for (const file of this.files) await file?.discard().catch(() => {});
  }
}

// Removes the files of job `id` from the page's folder, once the page has
// no more use for them (their row removed).
export async function removeOutputs(folderName, id) {
  if (!folderName) return;
  try {
    const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle(folderName);
    for (const {name} of FORMATS) await folder.removeEntry(`${id}.${name}`).catch(() => {});
  } catch {
    // the folder goes with the page
  }
}
