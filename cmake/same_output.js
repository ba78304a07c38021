// Compares the desktop build's output with WebAssembly's. Lines must match exactly, except
// that a printed number may differ by one unit in its last digit: the two builds' maths
// libraries round a few float functions differently, and a value that sits on a rounding
// edge then prints one digit apart. Everything else (text, line count, exit status) must
// be identical.
"use strict";
const fs = require("fs");
const [nativeFile, wasmFile] = process.argv.slice(2);
const lines = (file) => fs.readFileSync(file, "utf8").split("\n");
const native = lines(nativeFile);
const wasm = lines(wasmFile);
const number = /-?\d+(?:\.\d+)?/g;

function lastDigitApart(a, b) {
  const as = a.match(number) || [];
  const bs = b.match(number) || [];
  if (a.replace(number, "#") !== b.replace(number, "#") || as.length !== bs.length) return false;
  return as.every((x, i) => {
    const y = bs[i];
    const decimals = (s) => (s.split(".")[1] || "").length;
    if (x === y) return true;
    // Counts, levels and exit statuses are whole numbers and must match exactly.
    if (decimals(x) === 0 || decimals(x) !== decimals(y)) return false;
    const unit = Math.pow(10, -decimals(x));
    return Math.abs(Number(x) - Number(y)) <= unit * 1.5;
  });
}

if (native.length !== wasm.length) {
  console.log(`the outputs differ in length: ${native.length} lines against ${wasm.length}`);
  process.exit(1);
}
let near = 0;
for (let i = 0; i < native.length; ++i) {
  if (native[i] === wasm[i]) continue;
  if (i === 0 || !lastDigitApart(native[i], wasm[i])) {
    console.log(`line ${i + 1} differs:\n- ${native[i]}\n+ ${wasm[i]}`);
    process.exit(1);
  }
  ++near;
}
if (near > 0) console.log(`same output; ${near} line(s) one unit apart in a number's last digit`);
