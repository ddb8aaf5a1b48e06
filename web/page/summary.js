// The batch's line: "12 of 300 done, 2 failed, about 1 min left". A batch
// is the recordings given since the page last had nothing to do; cancelled
// and removed ones no longer count.

// rows: [{state, size, done (bytes converted)}]; `seconds` since the batch
// began converting. The time left comes from the bytes converted so far,
// once they have taken a few seconds.
export function summarize(rows, seconds) {
  const counted = rows.filter((row) => row.state !== 'cancelled');
  const ended = (row) => row.state === 'done' || row.state === 'failed';
  const summary = {
    done: counted.filter((row) => row.state === 'done').length,
    failed: counted.filter((row) => row.state === 'failed').length,
    total: counted.length,
    secondsLeft: null,
  };
  let converted = 0;
  let left = 0;
  for (const row of counted) {
    const done = ended(row) ? row.size : Math.min(row.done, row.size);
    converted += done;
    left += row.size - done;
  }
  if (left > 0 && converted > 0 && seconds >= 3) summary.secondsLeft = left / (converted / seconds);
  return summary;
}

// The line in the page's language; `text` is the page's text(key, ...values).
export function describe({done, failed, total, secondsLeft}, text) {
  const parts = [text('WebSummary', done, total)];
  if (failed > 0) parts.push(text('WebSummaryFailed', failed));
  if (secondsLeft !== null) {
    parts.push(secondsLeft < 60 ? text('WebSummaryAlmost') : text('WebSummaryLeft', Math.ceil(secondsLeft / 60)));
  }
  return parts.join(text('WebSeparator'));
}
