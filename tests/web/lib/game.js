// The game's page in a browser tab, as a player meets it: opened from the local server,
// looked at through screenshots, pressed where the game's own layout puts its controls.
'use strict';

const fs = require('fs');
const path = require('path');
const { decode } = require('./png');
const layout = require('./layout');

const SECOND = 1000;

// Colours as the page shows them, 0-255: a scene's panel colour (0-1, with alpha) laid over
// what is under it.
function over(top, under) {
    const a = top[3] === undefined ? 1 : top[3];
    return [0, 1, 2].map((i) => top[i] * a + under[i] * (1 - a));
}
function rgb(colour) {
    return colour.map((c) => Math.round(c * 255));
}
function near(a, b, tolerance = 10) {
    return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}
// The game's orange controls (app/desktop/pages/PageStyle: idle, hovered or pressed).
function orange([r, g, b]) {
    return r > 200 && g > 100 && g < 200 && b < 120;
}

class Game {
    // `out`: the folder a failure's screenshot goes to; `name`: this run's name in it;
    // `shots`: a folder for a screenshot at each step that names one (none when unset).
    constructor(page, { url, out, name, shots }) {
        this.page = page;
        this.url = url;
        this.out = out;
        this.name = name;
        this.shots = shots;
        this.shot_count = 0;
        this.errors = [];
        this.lines = [];
        page.on('console', (m) => {
            const line = `${m.type()}: ${m.text()}`;
            this.lines.push(line);
            if (m.type() === 'error') this.errors.push(line);
        });
        page.on('pageerror', (e) => this.errors.push(`page error: ${e.stack || e.message}`));
        page.on('crash', () => this.errors.push('page crashed'));
    }

    log(text) {
        console.log(`[${this.name}] ${text}`);
    }

    // Navigates and waits for the game's first frame (the page's own signal).
    async open() {
        this.log(`opening ${this.url}`);
        await this.page.goto(this.url, { waitUntil: 'load', timeout: 60 * SECOND });
        await this.firstFrame();
    }

    // The page's signal, Module.prankhouseReady; an error on the way ends the wait at once.
    async firstFrame(timeout = 90 * SECOND) {
        const end = Date.now() + timeout;
        for (;;) {
            const ready = await this.page
                .evaluate(() => !!(window.Module && window.Module.prankhouseReady === true))
                .catch(() => false); // between documents while reloading
            if (ready) break;
            if (this.errors.length)
                throw new Error(
                    `no first frame; the page reported:\n  ${this.errors.join('\n  ')}`,
                );
            if (Date.now() > end)
                throw new Error(
                    `the game drew no first frame within ${timeout / SECOND} s (Module.prankhouseReady)`,
                );
            await this.page.waitForTimeout(100);
        }
        this.log('first frame');
    }

    async reload() {
        this.log('reloading');
        await this.page.reload({ waitUntil: 'load', timeout: 60 * SECOND });
        await this.firstFrame();
    }

    async canvasBox() {
        const box = await this.page.locator('#canvas').boundingBox();
        if (!box) throw new Error('the page has no #canvas on screen');
        return box;
    }

    async shot() {
        return decode(await this.page.screenshot({ type: 'png', timeout: 30 * SECOND }));
    }

    // The page point at the centre of a control (or any rect) of a scene.
    async at(scene, objectPath, cls = 'Button') {
        return layout.centre(await this.canvasBox(), layout.rect(scene, objectPath, cls));
    }
    // A page point at canvas coordinates.
    async point(x, y) {
        return layout.centre(await this.canvasBox(), [x, y, 0, 0]);
    }

    // Polls screenshots until `test(image, box)` holds; throws `what` with the last colours.
    async until(what, test, timeout = 30 * SECOND) {
        const end = Date.now() + timeout;
        let last = '';
        for (;;) {
            const box = await this.canvasBox();
            const image = await this.shot();
            const result = await test(image, box);
            if (result === true) return;
            last = typeof result === 'string' ? result : '';
            if (Date.now() > end)
                throw new Error(
                    `${what}: not seen within ${timeout / SECOND} s${last ? ` (${last})` : ''}`,
                );
            await this.page.waitForTimeout(200);
        }
    }

    // Waits until the canvas point (canvas units) shows that colour (0-255).
    async untilColour(what, canvasPoint, expected, timeout, tolerance = 12) {
        await this.until(
            what,
            async (image, box) => {
                const p = layout.centre(box, [canvasPoint[0], canvasPoint[1], 0, 0]);
                const seen = image.pixel(p.x, p.y);
                return (
                    near(seen, expected, tolerance) ||
                    `at canvas ${canvasPoint}: ${seen}, wanted ${expected.map(Math.round)}`
                );
            },
            timeout,
        );
    }

    // Waits until a control of the scene shows as one of the game's orange buttons.
    async untilControl(scene, objectPath, timeout) {
        const r = layout.rect(scene, objectPath);
        // Left of the label's middle, clear of the ring drawn round a focused control.
        const canvasPoint = [r[0] + r[2] * 0.12, r[1] + r[3] / 2];
        await this.until(
            `${scene} ${objectPath} on screen`,
            async (image, box) => {
                const p = layout.centre(box, [canvasPoint[0], canvasPoint[1], 0, 0]);
                const seen = image.pixel(p.x, p.y);
                return orange(seen) || `at canvas ${canvasPoint.map(Math.round)}: ${seen}`;
            },
            timeout,
        );
    }

    async click(scene, objectPath) {
        const p = await this.at(scene, objectPath);
        this.log(`click ${objectPath} at ${Math.round(p.x)},${Math.round(p.y)}`);
        await this.page.mouse.click(p.x, p.y);
    }

    async tap(scene, objectPath) {
        const p = await this.at(scene, objectPath);
        this.log(`tap ${objectPath} at ${Math.round(p.x)},${Math.round(p.y)}`);
        await this.page.touchscreen.tap(p.x, p.y);
    }

    // Presses a control as a mouse or a finger would: `how` is 'click' or 'tap'.
    async press(how, scene, objectPath) {
        await this.untilControl(scene, objectPath, 20 * SECOND);
        await (how === 'tap' ? this.tap(scene, objectPath) : this.click(scene, objectPath));
    }

    // No console error and no page error so far.
    checkErrors() {
        if (this.errors.length)
            throw new Error(`the page reported errors:\n  ${this.errors.join('\n  ')}`);
    }

    async snap(label) {
        if (!this.shots) return;
        fs.mkdirSync(this.shots, { recursive: true });
        const file = path.join(this.shots, `${this.name}-${++this.shot_count}-${label}.png`);
        await this.page.screenshot({ path: file, timeout: 30 * SECOND });
    }

    async saveFailure() {
        fs.mkdirSync(this.out, { recursive: true });
        const file = path.join(this.out, `${this.name}-failure.png`);
        try {
            await this.page.screenshot({ path: file, timeout: 10 * SECOND });
            console.error(`[${this.name}] the page at the failure: ${file}`);
        } catch (e) {
            console.error(`[${this.name}] no screenshot of the failure: ${e.message}`);
        }
        const log = path.join(this.out, `${this.name}-console.txt`);
        fs.writeFileSync(log, this.lines.join('\n') + '\n');
        console.error(`[${this.name}] the page's console: ${log}`);
    }
}

module.exports = { Game, over, rgb, near, orange, SECOND };
