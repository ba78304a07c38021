// Where the game's controls are on the page, from the game's own layout: a control's rect in
// its scene file (canvas units of 1280 x 720), fitted into the canvas element as the window
// fits it (app/desktop/pages/CanvasLayout: one scale, centred, bars on the long sides).
'use strict';

const fs = require('fs');
const path = require('path');

const SCENES = path.resolve(__dirname, '../../../scenes');
const CANVAS = { width: 1280, height: 720 };

// JSON with // and /* */ comments, as the scene loader reads it.
function parseCommented(text) {
    let out = '';
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (c === '"') {
            const start = i;
            for (++i; i < text.length && text[i] !== '"'; ++i) if (text[i] === '\\') ++i;
            out += text.slice(start, i + 1);
        } else if (c === '/' && text[i + 1] === '/') {
            while (i < text.length && text[i] !== '\n') ++i;
            out += '\n';
        } else if (c === '/' && text[i + 1] === '*') {
            i = text.indexOf('*/', i + 2) + 1;
            if (i === 0) throw new Error('unclosed comment');
        } else {
            out += c;
        }
    }
    return JSON.parse(out);
}

const scenes = new Map();
function scene(name) {
    if (!scenes.has(name)) {
        const file = path.join(SCENES, `${name}.json`);
        try {
            scenes.set(name, parseCommented(fs.readFileSync(file, 'utf8')));
        } catch (e) {
            throw new Error(`${file}: ${e.message}`);
        }
    }
    return scenes.get(name);
}

// The component of that class on the object at that path ("/Canvas/MainMenu/Play") among
// the scene's own objects.
function component(sceneName, objectPath, cls) {
    let objects = scene(sceneName).objects;
    let found;
    for (const name of objectPath.split('/').filter(Boolean)) {
        found = (objects || []).find((o) => o.name === name);
        if (!found) throw new Error(`scenes/${sceneName}.json: no object at ${objectPath}`);
        objects = found.children;
    }
    const c = (found.components || []).find((k) => k.class === cls);
    if (!c) throw new Error(`scenes/${sceneName}.json: ${objectPath} has no ${cls}`);
    return c;
}

// The rect [x, y, w, h] of a control (or another component with one).
function rect(sceneName, objectPath, cls = 'Button') {
    const c = component(sceneName, objectPath, cls);
    if (!c.rect) throw new Error(`scenes/${sceneName}.json: ${objectPath}: its ${cls} has no rect`);
    return c.rect;
}

// A panel's colour [r, g, b, a], 0-1.
function colour(sceneName, objectPath) {
    const c = component(sceneName, objectPath, 'Panel');
    if (!c.colour)
        throw new Error(`scenes/${sceneName}.json: ${objectPath}: its Panel has no colour`);
    return c.colour;
}

// The point a player aims at: the rect's centre, in CSS pixels of the page, for a canvas
// element at `box` ({x, y, width, height}, as boundingBox() gives it).
function centre(box, r) {
    const scale = Math.min(box.width / CANVAS.width, box.height / CANVAS.height);
    const offset = {
        x: (box.width - CANVAS.width * scale) / 2,
        y: (box.height - CANVAS.height * scale) / 2,
    };
    return {
        x: box.x + offset.x + (r[0] + r[2] / 2) * scale,
        y: box.y + offset.y + (r[1] + r[3] / 2) * scale,
    };
}

function link(name) {
    return parseCommented(fs.readFileSync(path.join(SCENES, 'settings.json'), 'utf8')).links[name];
}

module.exports = { component, rect, colour, centre, link, parseCommented, CANVAS };
