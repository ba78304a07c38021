#!/usr/bin/env node
// The browser build's measures (benchmarks, not tests), one a command:
//   node measures.js size PAGE_DIR              what is served, raw and gzip-compressed
//   node measures.js startup PAGE_DIR [RUNS]    navigation to the first frame, headless Chromium
//   node measures.js fps PAGE_DIR [SECONDS]     animation frames a second in level 1's house view
//   node measures.js frame NATIVE_BENCH WASM_BENCH [ROUNDS]
//                                               BM_PlayFrame natively and in WebAssembly (node)
// scripts/web-measures runs them all, pinned to cores.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const MB = 1e6;
const median = (xs) => {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

function size(dir) {
    const files = ['index.html', 'prankhouse.js', 'prankhouse.wasm', 'prankhouse.data'];
    let raw = 0,
        gz = 0;
    for (const f of files) {
        const body = fs.readFileSync(path.join(dir, f));
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        raw += body.length;
        gz += packed;
        console.log(
            `${f.padEnd(16)} ${(body.length / MB).toFixed(3).padStart(7)} MB  gzip ${(packed / MB).toFixed(3).padStart(6)} MB`,
        );
    }
    console.log(
        `${'served'.padEnd(16)} ${(raw / MB).toFixed(3).padStart(7)} MB  gzip ${(gz / MB).toFixed(3).padStart(6)} MB (goal < 6 MB)`,
    );
    return gz;
}

// Each run in a new context: nothing cached, a new profile, as a first visit.
async function startup(dir, runs = 7) {
    const { serve } = require('./lib/server');
    const browser = require('./lib/browser');
    const server = await serve(dir);
    const chromium = await browser.launch();
    const times = [];
    try {
        for (let i = 0; i < runs; ++i) {
            const context = await chromium.newContext({ viewport: { width: 1280, height: 720 } });
            await browser.isolate(context, new URL(server.url).origin);
            // The page's signal, stamped in the page's own clock (0 = navigation start).
            await context.addInitScript(() => {
                const log = console.log.bind(console);
                console.log = (...args) => {
                    if (args[0] === 'prankhouse: first frame')
                        window.prankhouseFirstFrameAt = performance.now();
                    log(...args);
                };
            });
            const page = await context.newPage();
            await page.goto(server.url, { waitUntil: 'load', timeout: 60000 });
            await page.waitForFunction(() => window.prankhouseFirstFrameAt !== undefined, null, {
                timeout: 90000,
                polling: 50,
            });
            const t = await page.evaluate(() => window.prankhouseFirstFrameAt);
            times.push(t);
            console.log(`run ${i + 1}: first frame at ${(t / 1000).toFixed(2)} s`);
            await context.close();
        }
    } finally {
        await chromium.close().catch(() => {});
        await server.close();
    }
    console.log(
        `navigation to the main menu's first frame: median ${(median(times) / 1000).toFixed(2)} s, ` +
            `${(Math.min(...times) / 1000).toFixed(2)}-${(Math.max(...times) / 1000).toFixed(2)} s in ${runs} runs (goal < 2 s)`,
    );
    return median(times);
}

// Level 1's house view: through the menus by clicks, OK, the intro skipped, the card closed,
// then requestAnimationFrame counted over SECONDS.
async function fps(dir, seconds = 5) {
    const { withGame } = require('./lib/session');
    const drive = require('./lib/drive');
    let result = 0;
    await withGame(dir, 'fps', {}, async (game) => {
        await game.open();
        await drive.toMenu(game);
        await drive.closeCalendar(game, 'click');
        await drive.toLevel1(game, 'click');
        await drive.intoPlay(game);
        const counted = await game.page.evaluate(
            (ms) =>
                new Promise((done) => {
                    let frames = 0;
                    const start = performance.now();
                    const game = window.Module.prankhouseFrames;
                    const step = (t) => {
                        if (t - start >= ms)
                            return done({
                                frames,
                                ms: t - start,
                                game: window.Module.prankhouseFrames - game,
                            });
                        ++frames;
                        requestAnimationFrame(step);
                    };
                    requestAnimationFrame(step);
                }),
            seconds * 1000,
        );
        result = (counted.frames * 1000) / counted.ms;
        console.log(
            `level 1's house view: ${counted.frames} animation frames in ${(counted.ms / 1000).toFixed(1)} s, ` +
                `${result.toFixed(1)} a second; the game's loop ran ${counted.game} (Module.prankhouseFrames)`,
        );
    });
    return result;
}

// Median of BM_PlayFrame's repetitions, natively and in WebAssembly, in turn.
function frame(native, wasm, rounds = 3) {
    const filter = '--benchmark_filter=BM_PlayFrame/repeats';
    const run = (cmd, args) => {
        const json = JSON.parse(
            execFileSync(cmd, [...args, filter, '--benchmark_format=json'], {
                encoding: 'utf8',
                stdio: ['ignore', 'pipe', 'inherit'],
                maxBuffer: 1 << 24,
            }),
        );
        const row = json.benchmarks.find((b) => b.aggregate_name === 'median');
        if (!row) throw new Error(`${cmd}: no median row`);
        return row.real_time; // microseconds: the benchmark's unit
    };
    const n = [],
        w = [];
    for (let i = 0; i < rounds; ++i) {
        n.push(run(native, []));
        w.push(run(process.execPath, ['--no-experimental-fetch', wasm]));
        console.log(
            `round ${i + 1}: native ${n[i].toFixed(2)} µs, WebAssembly ${w[i].toFixed(2)} µs`,
        );
    }
    const ratio = median(w) / median(n);
    console.log(
        `a frame of play (BM_PlayFrame median): native ${median(n).toFixed(2)} µs, WebAssembly ${median(w).toFixed(2)} µs: ${ratio.toFixed(2)}x (goal within 2x)`,
    );
    return ratio;
}

async function main() {
    const [what, ...args] = process.argv.slice(2);
    if (what === 'size' && args[0]) size(args[0]);
    else if (what === 'startup' && args[0]) await startup(args[0], Number(args[1] || 7));
    else if (what === 'fps' && args[0]) await fps(args[0], Number(args[1] || 5));
    else if (what === 'frame' && args[1]) frame(args[0], args[1], Number(args[2] || 3));
    else {
        console.error(
            'usage: measures.js size|startup|fps PAGE_DIR ... | frame NATIVE_BENCH WASM_BENCH [ROUNDS]',
        );
        process.exit(2);
    }
}

main().catch((e) => {
    console.error(`measures.js: ${e.stack || e.message}`);
    process.exit(1);
});
