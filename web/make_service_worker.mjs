// Writes the page's service worker (sw.js) into the page's folder: the
// template with the list of every file of the folder and a version made of
// their contents, so that any change of the page gives a new worker.
//   node make_service_worker.mjs TEMPLATE WEB_FOLDER
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, folder] = process.argv.slice(2);
const files = fs.readdirSync(folder, {recursive: true})
  .map((name) => name.split(path.sep).join('/'))
  .filter((name) => name !== 'sw.js' && fs.statSync(path.join(folder, name)).isFile())
  .sort();
const hash = crypto.createHash('sha256');
for (const name of files) hash.update(name).update('\0').update(fs.readFileSync(path.join(folder, name)));
const version = hash.digest('hex').slice(0, 16);
// The folder itself is the page (index.html), under the address users open.
const list = ['./', ...files].map((name) => JSON.stringify(name)).join(', ');
const source = fs.readFileSync(template, 'utf8')
  .replace('/* FILES */', list)
  .replace("/* VERSION */''", JSON.stringify(version));
fs.writeFileSync(path.join(folder, 'sw.js'), source);
