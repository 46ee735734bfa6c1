// Makes the page one file: the template with its style, the core's script
// (the WebAssembly inside it) and the page's script put in place.
//   node inline.mjs CORE_JS PAGE_DIR OUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [core, page, out] = process.argv.slice(2);
if (!core || !page || !out) {
  console.error('usage: node inline.mjs CORE_JS PAGE_DIR OUT_HTML');
  process.exit(2);
}
const read = (path) => readFileSync(path, 'utf8');
// Inside a <script> element nothing may close it early.
const safe = (name, text) => {
  if (/<\/script/i.test(text) || /<!--/.test(text)) throw new Error(`${name} holds text that would end its <script>`);
  return text;
};
let html = read(join(page, 'kestravo.html'));
const parts = {
  '/*@STYLE@*/': read(join(page, 'kestravo.css')),
  '/*@CORE@*/': safe('the core', read(core)),
  '/*@SCRIPT@*/': safe('the page\'s script', read(join(page, 'kestravo.js'))),
};
for (const [mark, text] of Object.entries(parts)) {
  if (!html.includes(mark)) throw new Error(`the template has no ${mark}`);
  // A function, so that "$&" and the like in the text stay as they are.
  html = html.replace(mark, () => text);
}
writeFileSync(out, html);
console.log(`${out}: ${html.length} bytes`);
