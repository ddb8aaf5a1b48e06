// axe-core (from npm, web/package-lock.json) on a page of the test: every
// rule, every impact.
import fs from 'node:fs';
import {createRequire} from 'node:module';

const source = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The violations axe finds on the page as it stands, one line each.
export async function axeViolations(page) {
  // Evaluated by the browser's debugger, which the page's policy does not bind.
  if (!await page.evaluate(() => 'axe' in window)) await page.evaluate(source);
  const violations = await page.evaluate(async () => (await window.axe.run(document, {resultTypes: ['violations']})).violations
    .map((v) => `${v.impact} ${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`));
  return violations;
}
