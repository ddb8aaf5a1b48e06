// The page's logic that needs no browser, in node: the zip's names, the
// batch's line, and the texts of traditional Chinese. Each returns its
// failures as texts.
import path from 'node:path';
import {pathToFileURL} from 'node:url';

export async function logicFailures(webFolder, texts) {
  const load = (name) => import(pathToFileURL(path.join(webFolder, name)));
  const {zipEntries, outputBase} = await load('output_names.js');
  const {summarize, describe} = await load('summary.js');
  const failures = [];
  const expect = (got, wanted, what) => {
    if (JSON.stringify(got) !== JSON.stringify(wanted)) failures.push(`${what}: ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
  };

  for (const [recording, base] of [['A001.rec', 'A001'], ['VOICE/sub/B.2.act', 'VOICE/sub/B.2'], ['.rec', '.rec'],
                                   ['a.b/noext', 'a.b/noext']]) {
    expect(outputBase(recording), base, `the outputs' base of ${recording}`);
  }
  // [identity, path, formats] of converted recordings, in the order chosen -> the zip's names.
  const cases = [
    ['one recording', [['1', 'A001.rec', 'wav mp3']], ['A001.wav', 'A001.mp3']],
    ['the same name from two folders', [['1', 'A001.rec', 'wav'], ['2', 'A001.rec', 'wav']], ['A001.wav', 'A001 (2).wav']],
    ['two folders of the same name', [['1', 'V/A001.rec', 'wav'], ['2', 'V/A001.rec', 'wav'], ['3', 'V/A001.REC', 'wav']],
     ['V/A001.wav', 'V (2)/A001.wav', 'V (3)/A001.wav']],
    ['a name taken by a numbered one', [['1', 'A.rec', 'wav'], ['2', 'A (2).rec', 'wav'], ['3', 'A.rec', 'wav']],
     ['A.wav', 'A (2).wav', 'A (3).wav']],
    ['chosen again with MP3 only', [['1', 'A.rec', 'wav'], ['1', 'A.rec', 'mp3'], ['1', 'A.rec', 'wav']], ['A.wav', 'A.mp3']],
  ];
  for (const [what, converted, names] of cases) {
    const entries = zipEntries(converted.map(([identity, recording, formats], i) => ({
      identity, path: recording, lastModified: 0,
      outputs: Object.fromEntries(formats.split(' ').map((format) => [format, `${format}${i}`])),
    })));
    expect(entries.map((entry) => entry.name), names, `the zip of ${what}`);
  }
  const again = zipEntries([{identity: 'x', path: 'A.rec', lastModified: 0, outputs: {wav: 'old'}},
                            {identity: 'x', path: 'A.rec', lastModified: 0, outputs: {wav: 'new'}}]);
  expect(again.map((entry) => entry.input), ['new'], 'a recording chosen again gives its newest outputs');

  // The batch's line: rows [state, size, bytes done], seconds since it began.
  const text = (key, ...values) => texts.en[key].replace(/%([1-9])/g, (placeholder, n) => String(values[n - 1]));
  const lines = [
    [[['done', 10, 0], ['failed', 10, 0], ['working', 20, 0]], 1, '1 of 3 done, 1 failed'],
    [[['done', 100, 0], ['working', 100, 0], ...Array(10).fill(['waiting', 100, 0])], 30, '1 of 12 done, about 6 min left'],
    [[['done', 100, 0], ['working', 100, 50]], 10, '1 of 2 done, less than a minute left'],
    [[['done', 100, 0], ['working', 100, 50]], 2, '1 of 2 done'],
    [[['done', 100, 0], ['cancelled', 100, 0], ['failed', 1, 0]], 10, '1 of 2 done, 1 failed'],
    [[['working', 100, 0]], 100, '0 of 1 done'],
  ];
  for (const [rows, seconds, line] of lines) {
    const summary = summarize(rows.map(([state, size, done]) => ({state, size, done})), seconds);
    expect(describe(summary, text), line, `the batch's line for ${JSON.stringify(rows)}`);
  }

  // Traditional Chinese as Taiwan writes it, in every text the page shows.
  const shown = Object.keys(texts['zh-TW']).filter((key) => key.startsWith('Web') ||
                                                   ['Title', 'IDC_SC_OUTPUT', 'InforIDCANCEL'].includes(key));
  for (const key of shown) {
    const value = texts['zh-TW'][key];
    const mainland = ['文件', '不支持', '數據', '程序', '默認', '信息', '軟件', '保存', '屏幕'].filter((word) => value.includes(word));
    if (mainland.length) failures.push(`zh-TW ${key} uses ${mainland}: ${value}`);
    if (value !== value.trim() && key !== 'WebSeparator') failures.push(`zh-TW ${key} has blanks at an end: "${value}"`);
  }
  return failures;
}
