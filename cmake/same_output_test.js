// The judge of same_as_native: what it lets through and what it refuses.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "same-output-"));
const judge = path.join(__dirname, "same_output.js");

const cases = [
  // [what, desktop, WebAssembly, same]
  ["identical", "exit status 0\n[1.000] Dist :3.80784\n", "exit status 0\n[1.000] Dist :3.80784\n", true],
  ["last digit one apart", "exit status 0\n[1.000] Dist :3.80784\n", "exit status 0\n[1.000] Dist :3.80783\n", true],
  ["two units apart", "exit status 0\n[1.000] Dist :3.80784\n", "exit status 0\n[1.000] Dist :3.80782\n", false],
  ["a digit more", "exit status 0\n[1.000] Dist :3.8078\n", "exit status 0\n[1.000] Dist :3.80783\n", false],
  ["a whole number", "exit status 0\ncoins 10\n", "exit status 0\ncoins 11\n", false],
  ["the exit status", "exit status 0\n", "exit status 1\n", false],
  ["the text", "exit status 0\nPlayer Detected\n", "exit status 0\nPlayer detected\n", false],
  ["a line more", "exit status 0\n", "exit status 0\nmore\n", false],
];
let failed = 0;
for (const [what, native, wasm, same] of cases) {
  fs.writeFileSync(path.join(dir, "n"), native);
  fs.writeFileSync(path.join(dir, "w"), wasm);
  let judged = true;
  try {
    execFileSync(process.execPath, [judge, path.join(dir, "n"), path.join(dir, "w")], { stdio: "pipe" });
  } catch {
    judged = false;
  }
  if (judged !== same) {
    console.log(`${what}: judged ${judged ? "same" : "different"}, should be ${same ? "same" : "different"}`);
    ++failed;
  }
}
fs.rmSync(dir, { recursive: true });
process.exit(failed ? 1 : 0);
