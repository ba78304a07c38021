// The browser's page as built: node check_page.js BUILD SCENES LOCALE FONT. Checks that
// index.html loads the program onto the canvas the program draws on, that the data package
// holds every file of the scenes and catalogue folders and the font, byte for byte, at the
// paths the program reads them from, and that the page served gzip'd stays under its goal.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [build, scenes, locale, font] = process.argv.slice(2);
const problems = [];
const read = (file) => fs.readFileSync(path.join(build, file));

const html = read('index.html').toString();
if (!/<canvas id="canvas"/.test(html)) problems.push('index.html: no <canvas id="canvas">');
if (!/<script[^>]*src="prankhouse\.js"/.test(html)) problems.push('index.html: does not load prankhouse.js');
const js = read('prankhouse.js').toString();
const data = read('prankhouse.data');

// The file packager's table: {"files": [{"filename", "start", "end"}, ...], ...}.
const table = /loadPackage\((\{"files":.*?\})\)/s.exec(js);
const packed = new Map();
if (!table) problems.push('prankhouse.js: no data package table');
else for (const f of JSON.parse(table[1]).files) packed.set(f.filename, f);

function expect(local, inPackage) {
  const f = packed.get(inPackage);
  if (!f) return problems.push(`prankhouse.data: no ${inPackage}`);
  if (!data.subarray(f.start, f.end).equals(fs.readFileSync(local)))
    problems.push(`prankhouse.data: ${inPackage} differs from ${local}`);
}
function walk(dir, under) {
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
    const local = path.join(dir, e.name);
    if (e.isDirectory()) walk(local, `${under}/${e.name}`);
    else expect(local, `${under}/${e.name}`);
  }
}
walk(scenes, '/prankhouse/share/prankhouse/scenes');
walk(locale, '/prankhouse/share/prankhouse/locale');
expect(font, font);
for (const lang of ['en', 'fr'])
  if (!packed.has(`/prankhouse/share/prankhouse/locale/${lang}/LC_MESSAGES/prankhouse.mo`))
    problems.push(`prankhouse.data: no ${lang} catalogue`);

// What a server sends with gzip: the goal is under 6 MB for the page and all it loads.
const goal = 6 * 1000 * 1000;
let total = 0;
for (const file of ['index.html', 'prankhouse.js', 'prankhouse.wasm', 'prankhouse.data']) {
  const raw = read(file);
  const gz = zlib.gzipSync(raw, {level: 9}).length;
  total += gz;
  console.log(`${file}: ${raw.length} bytes, ${gz} gzip'd`);
}
console.log(`the page: ${total} bytes gzip'd (goal ${goal})`);
if (total >= goal) problems.push(`the page is ${total} bytes gzip'd, over its goal of ${goal}`);

for (const p of problems) console.error(p);
process.exit(problems.length ? 1 : 0);
