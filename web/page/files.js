// The recordings a user hands the page: files and folders dropped on it, or
// chosen with its file inputs. A file chosen by itself is taken whatever its
// name (the conversion says what is wrong with it); in a folder, and in the
// folders below it, only recordings count (by their extension, in any case),
// as voxconv-cli takes them, hidden names (a leading dot) left out.
import {recordingExtensions} from './tables.js';

function takenFromFolder(name) {
  const extension = name.slice(name.lastIndexOf('.') + 1).toLowerCase();
  return name.includes('.') && recordingExtensions.includes(extension) && !name.startsWith('.');
}

// Paths in name order, folder by folder, as voxconv-cli lists a folder (a
// folder's files and subfolders by their names, in code-point order).
function byPath(a, b) {
  const [left, right] = [a.path.split('/'), b.path.split('/')];
  for (let i = 0; i < Math.min(left.length, right.length); ++i) {
    if (left[i] !== right[i]) return left[i] < right[i] ? -1 : 1;
  }
  return left.length - right.length;
}

// {file, path}: path is the file's place, with its folders, in what was
// given; in name order.
function fromInput(input) {
  return [...input.files]
    .filter((file) => !file.webkitRelativePath || file.webkitRelativePath.split('/').every(
      (part, i, parts) => (i === parts.length - 1 ? takenFromFolder(part) : !part.startsWith('.'))))
    .map((file) => ({file, path: file.webkitRelativePath || file.name}))
    .sort(byPath);
}

// Every entry of a folder: a reader gives them a batch at a time.
async function folderEntries(folder) {
  const reader = folder.createReader();
  const entries = [];
  for (;;) {
    const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
    if (batch.length === 0) return entries;
    entries.push(...batch);
  }
}

async function fromEntry(entry, inFolder, found) {
  if (inFolder && entry.name.startsWith('.')) return;
  if (entry.isDirectory) {
    for (const child of await folderEntries(entry)) await fromEntry(child, true, found);
  } else if (!inFolder || takenFromFolder(entry.name)) {
    const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
    found.push({file, path: entry.fullPath.replace(/^\//, '')});
  }
}

async function fromDrop(dataTransfer) {
  // The entries must be taken before the first wait: the drop's list is
  // emptied once the handler has returned.
  const entries = [...dataTransfer.items].map((item) => item.webkitGetAsEntry()).filter(Boolean);
  const found = [];
  for (const entry of entries) await fromEntry(entry, false, found);
  return found.sort(byPath);
}

export {fromInput, fromDrop};

// Whether two files hold the same bytes (read a piece at a time).
export async function sameContent(a, b) {
  if (a.size !== b.size) return false;
  const PIECE = 1 << 20;
  for (let at = 0; at < a.size; at += PIECE) {
    const [left, right] = await Promise.all([a, b].map(async (file) => new Uint8Array(await file.slice(at, at + PIECE).arrayBuffer())));
    if (!left.every((byte, i) => byte === right[i])) return false;
  }
  return true;
}
