// One run against the built page: the local server, the browser, a context of its own (a
// fresh profile in IndexedDB), every one stopped at the end whatever happens.
'use strict';

const path = require('path');
const { serve } = require('./server');
const browser = require('./browser');
const { Game } = require('./game');

// Runs `body(game, context)` on a new page of the page at `dir`; `options.context` goes to
// newContext (hasTouch...). On failure: a screenshot and the console in `out`, then rethrows.
async function withGame(dir, name, options, body) {
    const out = options.out || path.join(dir, 'test-output');
    const server = await serve(dir);
    let chromium;
    let game;
    try {
        chromium = await browser.launch();
        const context = await chromium.newContext({
            viewport: { width: 1280, height: 720 },
            ...(options.context || {}),
        });
        await browser.isolate(context, new URL(server.url).origin);
        if (options.route) await options.route(context, server.url);
        const page = await context.newPage();
        game = new Game(page, { url: server.url, out, name, shots: options.shots });
        await body(game, context);
    } catch (e) {
        if (game) await game.saveFailure();
        throw e;
    } finally {
        if (chromium) await chromium.close().catch(() => {});
        await server.close();
    }
}

module.exports = { withGame };
