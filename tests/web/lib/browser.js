// Debian's chromium, headless, drawing WebGL in software (SwiftShader), driven by
// playwright-core. The browser is the system's: PRANKHOUSE_CHROMIUM, or the first of the
// usual names on PATH. Nothing leaves the machine: every host name but 127.0.0.1 fails to
// resolve, and a page's request to any other address is answered here (see `isolate`).
'use strict';

const fs = require('fs');
const path = require('path');

let playwright;
try {
    playwright = require('playwright-core');
} catch {
    throw new Error(
        'playwright-core is not installed in tests/web/node_modules: run scripts/install-web-deps',
    );
}

const FLAGS = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    // Timers and frames at full pace though no one looks at the page.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
];

function findChromium() {
    const given = process.env.PRANKHOUSE_CHROMIUM;
    if (given) {
        if (!fs.existsSync(given)) throw new Error(`PRANKHOUSE_CHROMIUM=${given}: no such file`);
        return given;
    }
    const names = ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome'];
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of names) {
            const file = path.join(dir || '.', name);
            try {
                fs.accessSync(file, fs.constants.X_OK);
                return file;
            } catch {}
        }
    }
    throw new Error(
        "no chromium on PATH (scripts/install-web-deps installs Debian's); " +
            'or set PRANKHOUSE_CHROMIUM to a Chromium executable',
    );
}

async function launch() {
    return playwright.chromium.launch({
        executablePath: findChromium(),
        headless: true,
        args: FLAGS,
        timeout: 60000,
    });
}

// Requests to anywhere but the page's own server get an empty page of our own: a link's new
// tab shows its address without a request leaving the machine.
async function isolate(context, origin) {
    await context.route(
        (url) => url.origin !== origin,
        (route) =>
            route.fulfill({ status: 200, contentType: 'text/html', body: '<title>stub</title>' }),
    );
}

module.exports = { launch, isolate, findChromium, FLAGS };
