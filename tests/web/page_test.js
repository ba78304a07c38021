#!/usr/bin/env node
// The browser's page in headless Chromium, as a player meets it:
//   node page_test.js PAGE_DIR CASE [--prankhouse NATIVE] [--out DIR] [--shots DIR]
// PAGE_DIR holds index.html, prankhouse.js, .wasm and .data (build/web); CASE is one of
// the cases below. A failure saves a screenshot and the page's console in DIR (default
// PAGE_DIR/test-output); --shots DIR keeps a screenshot of each step. Exit status 0 when
// the case passed.
'use strict';

const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { withGame } = require('./lib/session');
const { orange, SECOND } = require('./lib/game');
const layout = require('./lib/layout');
const drive = require('./lib/drive');

const { toMenu, closeCalendar, toLevel1, intoPlay, MENU, PLAY } = drive;

// Distinct colours in the canvas: a blank or one-colour page has a handful.
function colours(image) {
    const seen = new Set();
    for (let y = 0; y < image.height; y += 7)
        for (let x = 0; x < image.width; x += 7) seen.add(image.pixel(x, y).join(','));
    return seen.size;
}

// Mean difference per channel between two shots over a band of the view.
function difference(a, b, box) {
    let sum = 0,
        n = 0;
    for (let y = box.y + box.height * 0.3; y < box.y + box.height * 0.6; y += 5)
        for (let x = box.x + box.width * 0.25; x < box.x + box.width * 0.75; x += 5) {
            const p = a.pixel(x, y),
                q = b.pixel(x, y);
            sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
            n += 3;
        }
    return sum / n;
}

// The profile the page keeps in IndexedDB, as the program sees it after a load: copied out
// of the page's file system and read by the desktop's `prankhouse profile`.
async function profileInt(game, native, key) {
    const files = await game.page.evaluate(() => {
        const found = {};
        const look = (dir) => {
            for (const name of FS.readdir(dir)) {
                if (name === '.' || name === '..') continue;
                const p = `${dir}/${name}`;
                const mode = FS.stat(p).mode;
                if (FS.isDir(mode)) look(p);
                else if (/^profile\.db(-wal)?$/.test(name))
                    found[name] = Array.from(FS.readFile(p));
            }
        };
        look('/home/web_user');
        return found;
    });
    if (!files['profile.db']) throw new Error('no profile.db under /home/web_user in the page');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'prankhouse-web-profile-'));
    try {
        for (const [name, bytes] of Object.entries(files))
            fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
        const text = execFileSync(
            native,
            ['profile', '--profile', path.join(dir, 'profile.db'), 'get', key],
            {
                encoding: 'utf8',
            },
        ).trim();
        return Number(text);
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

const CASES = {
    // The page loads with no console or page error and shows the main menu.
    async menu(game) {
        await game.open();
        await toMenu(game);
        const image = await game.shot();
        assert.ok(colours(image) > 20, `the page looks blank: ${colours(image)} colours`);
        await closeCalendar(game, 'click');
        game.checkErrors();
    },

    // Play, mode 1, level 1, by mouse clicks.
    async clicks(game) {
        await game.open();
        await toMenu(game);
        await closeCalendar(game, 'click');
        await toLevel1(game, 'click');
        game.checkErrors();
    },

    // The same by touches, in a touch-screen browser.
    async touches(game) {
        await game.open();
        await toMenu(game);
        await closeCalendar(game, 'tap');
        await toLevel1(game, 'tap');
        game.checkErrors();
    },

    // In level 1: walking with the keys moves the view; Esc brings the pause panel, Resume
    // takes it away.
    async keys(game) {
        await game.open();
        await toMenu(game);
        await closeCalendar(game, 'click');
        await toLevel1(game, 'click');
        await intoPlay(game);
        const box = await game.canvasBox();
        // What the view does by itself over the same time, to tell walking from it.
        const still = await game.shot();
        await game.page.waitForTimeout(2.5 * SECOND);
        const before = await game.shot();
        const drift = difference(still, before, box);
        game.log('walking: W held for 2 s');
        await game.page.keyboard.down('w');
        await game.page.waitForTimeout(2 * SECOND);
        await game.page.keyboard.up('w');
        await game.page.waitForTimeout(0.5 * SECOND);
        const after = await game.shot();
        await game.snap('walked');
        const moved = difference(before, after, box);
        assert.ok(
            moved > 4 + 3 * drift,
            `the view did not change with W held: ${moved.toFixed(1)} a channel, ${drift.toFixed(1)} without`,
        );
        game.log(
            `the view changed by ${moved.toFixed(1)} a channel walking, ${drift.toFixed(1)} standing`,
        );
        await game.page.keyboard.press('Escape');
        await game.untilControl(PLAY, '/PausePanel/Resume', 10 * SECOND);
        await game.snap('paused');
        await game.click(PLAY, '/PausePanel/Resume');
        await game.until(
            'the pause panel gone',
            async (image, b) => {
                const p = layout.centre(b, layout.rect(PLAY, '/PausePanel/Resume'));
                return !orange(image.pixel(p.x, p.y)) || 'Resume still shows';
            },
            10 * SECOND,
        );
        game.checkErrors();
    },

    // The coins of a claimed daily reward are still there after a reload: the profile is
    // kept in IndexedDB.
    async profile(game, context, options) {
        if (!options.native)
            throw new Error(
                "the profile case reads the profile with the desktop's prankhouse: --prankhouse",
            );
        await game.open();
        await toMenu(game);
        const before = await profileInt(game, options.native, 'TotalCash');
        const day1 = layout.component(MENU, '/Canvas/DailyRewards/Rewards/Day1', 'Reward').reward;
        await game.press('click', MENU, '/Canvas/DailyRewards/Claim');
        await game.press('click', MENU, '/Canvas/DailyRewards/RewardPanel/OK');
        await game.until(
            'the reward paid into the profile',
            async () => {
                const now = await profileInt(game, options.native, 'TotalCash');
                return now === before + day1 || `TotalCash ${now}, wanted ${before + day1}`;
            },
            10 * SECOND,
        );
        // The page keeps each write as it is made; give the last one time to land.
        await game.page.waitForTimeout(2 * SECOND);
        await game.reload();
        const after = await profileInt(game, options.native, 'TotalCash');
        assert.equal(
            after,
            before + day1,
            `TotalCash after the reload: ${after}, wanted ${before + day1}`,
        );
        game.log(`TotalCash ${after} after the reload`);
        // And the game reads it: the calendar has nothing to claim today.
        await game.untilControl(MENU, '/Canvas/DailyRewards/CloseWindow', 30 * SECOND);
        game.checkErrors();
    },

    // The menu's Rate us and Privacy policy open their addresses in a new tab; the game's
    // own page stays.
    async links(game, context) {
        await game.open();
        await toMenu(game);
        await closeCalendar(game, 'click');
        for (const [control, link] of [
            ['RateUs', 'store_page'],
            ['Privacy', 'privacy_policy'],
        ]) {
            const objectPath = `/Canvas/MainMenu/${control}`;
            const address = layout.link(link);
            const opened = context.waitForEvent('page', { timeout: 15 * SECOND });
            await game.press('click', MENU, objectPath);
            const tab = await opened.catch(() => {
                throw new Error(`${control}: no new tab opened for ${address}`);
            });
            await tab.waitForLoadState('domcontentloaded').catch(() => {});
            assert.equal(tab.url(), address, `${control} opened ${tab.url()}`);
            assert.notEqual(tab, game.page);
            game.log(`${control} opened ${tab.url()} in a new tab`);
            await tab.close();
            assert.equal(
                new URL(game.page.url()).origin,
                new URL(game.url).origin,
                "the game's tab navigated away",
            );
        }
        game.checkErrors();
    },

    // A link that is no web page's address is refused: scenes/settings.json with one in the
    // page's data is turned down when the game starts, said on the page, and nothing opens.
    async badlink(game, context) {
        const tabs = [];
        context.on('page', (p) => p !== game.page && tabs.push(p.url()));
        await game.open().catch(() => {}); // no first frame is expected
        const said = await game.page
            .waitForFunction(
                () => {
                    const m = document.getElementById('message');
                    return m && !m.hidden && m.textContent;
                },
                null,
                { timeout: 60 * SECOND },
            )
            .then((h) => h.jsonValue())
            .catch(() => '');
        assert.match(
            said,
            /settings\.json: links\.privacy_policy: must be an http:\/\/ or https:\/\/ address/,
            `the page said: "${said}"`,
        );
        game.log(`the page said: ${said}`);
        assert.deepEqual(tabs, [], 'a tab was opened');
        // The refusal is the one error expected on the console.
        const others = game.errors.filter((e) => !/links\.privacy_policy/.test(e));
        assert.deepEqual(others, [], 'other errors on the console');
    },
};

// The page's data with scenes/settings.json's privacy_policy made a javascript: address of
// the same length, so the package's offsets stay right.
function badSettings(dir) {
    const data = fs.readFileSync(path.join(dir, 'prankhouse.data'));
    const good = layout.link('privacy_policy');
    const bad = ('javascript:alert(1)//' + 'x'.repeat(good.length)).slice(0, good.length);
    const at = data.indexOf(`"privacy_policy": "${good}"`);
    if (at < 0)
        throw new Error(
            'prankhouse.data: no privacy_policy link as scenes/settings.json writes it',
        );
    const copy = Buffer.from(data);
    copy.write(`"privacy_policy": "${bad}"`, at, 'latin1');
    return async (context, url) => {
        await context.route(`${url}prankhouse.data`, (route) =>
            route.fulfill({ status: 200, contentType: 'application/octet-stream', body: copy }),
        );
    };
}

async function main() {
    const args = process.argv.slice(2);
    const option = (name) => {
        const i = args.indexOf(name);
        if (i < 0) return undefined;
        const v = args[i + 1];
        args.splice(i, 2);
        return v;
    };
    const native = option('--prankhouse');
    const out = option('--out');
    const shots = option('--shots');
    const [dir, which] = args;
    if (!dir || !CASES[which]) {
        console.error(
            `usage: page_test.js PAGE_DIR (${Object.keys(CASES).join('|')}) [--prankhouse NATIVE] [--out DIR] [--shots DIR]`,
        );
        process.exit(2);
    }
    if (!fs.existsSync(path.join(dir, 'index.html'))) {
        console.error(`page_test.js: no index.html in ${dir}: build the page first (make web)`);
        process.exit(2);
    }
    const options = { out, shots, native, context: which === 'touches' ? { hasTouch: true } : {} };
    if (which === 'badlink') options.route = badSettings(dir);
    const started = Date.now();
    await withGame(dir, which, options, (game, context) => CASES[which](game, context, options));
    console.log(`[${which}] passed in ${((Date.now() - started) / SECOND).toFixed(1)} s`);
}

main().catch((e) => {
    console.error(`page_test.js: ${e.stack || e.message}`);
    process.exit(1);
});
