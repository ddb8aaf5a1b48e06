// What the page's test and benchmark share: the page served on 127.0.0.1 by
// python3's http.server (as the README serves it), Debian's chromium driven
// headless by puppeteer-core, and a batch of recordings converted on the page.
import {spawn} from 'node:child_process';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Serves `folder` on a free port of 127.0.0.1; every request the server sees
// is kept in `requests` with the time it came.
export async function serve(folder) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0', '--directory', folder],
                       {stdio: ['ignore', 'pipe', 'pipe']});
  const requests = [];
  const origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const port = /port (\d+)/.exec(String(data));
      if (port) resolve(`http://127.0.0.1:${port[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
  });
  server.stderr.on('data', (data) => {
    for (const line of String(data).split('\n')) {
      const request = /"(GET|POST|HEAD) ([^ ]+)/.exec(line);
      if (request) requests.push({path: request[2], at: Date.now()});
    }
  });
  return {origin, requests, close: () => server.kill()};
}

// A headless browser whose language is `language`.
export function launch(language) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', `--lang=${language}`, `--accept-lang=${language}`, '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-default-apps', '--disable-sync'],
    env: {...process.env, LANGUAGE: language.replace('-', '_')},
  });
}

// Opens the page and waits until it is ready and its files are kept for
// use offline (the service worker controls it). Every URL that the page or
// its workers ask for is kept in `urls`; `beforeScripts` runs in the page
// before any script of its own.
export async function open(browser, url, urls = [], beforeScripts = null) {
  const page = await browser.newPage();
  page.on('request', (request) => urls.push(request.url()));
  if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
  await page.setViewport({width: 1200, height: 700});
  await page.goto(url, {waitUntil: 'networkidle0'});
  await ready(page);
  return page;
}

export async function ready(page) {
  await page.waitForFunction(() => !document.querySelector('main').hidden && navigator.serviceWorker.controller);
}

// Sets the options, chooses `paths` with the page's file input (`input`:
// '#folder' for folders) and waits until every row has ended; returns the
// seconds that took.
export async function convert(page, paths, {mp3 = false, noWav = false, input = '#files'} = {}) {
  if (mp3 !== await page.$eval('#mp3', (box) => box.checked)) await page.click('#mp3');
  if (mp3 && noWav !== await page.$eval('#no-wav', (box) => box.checked)) await page.click('#no-wav');
  const before = await page.$$eval('#rows li', (rows) => rows.length);
  const start = Date.now();
  await (await page.$(input)).uploadFile(...paths);
  await ended(page, before + 1);
  return (Date.now() - start) / 1000;
}

// Waits until the page has at least `count` rows and none of them works.
export function ended(page, count) {
  return page.waitForFunction((atLeast) => {
    const rows = [...document.querySelectorAll('#rows li')];
    return rows.length >= atLeast && rows.every((row) => !['waiting', 'working'].includes(row.dataset.state));
  }, {timeout: 0, polling: 'mutation'}, count);
}

// The rows as the user sees them.
export function rows(page) {
  return page.$$eval('#rows li', (all) => all.map((row) => ({
    name: row.querySelector('.name').textContent,
    state: row.dataset.state,
    kind: row.querySelector('.kind').textContent,
    length: row.querySelector('.length').textContent,
    note: row.querySelector('.note').textContent,
    links: [...row.querySelectorAll('a')].map((a) => ({name: a.download, href: a.href})),
    buttons: [...row.querySelectorAll('button:not([hidden])')].map((button) => button.getAttribute('aria-label')),
    audio: !!row.querySelector('audio'),
  })));
}

// The bytes behind a link of the page.
export async function download(page, href) {
  const base64 = await page.evaluate(async (url) => {
    const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, href);
  return Buffer.from(base64, 'base64');
}
