// The page's script (app/desktop/web/page.js) run by node on stand-ins for Emscripten's file
// system and the browser's Web Locks: node page_script_test.js PAGE_JS. Checks that nothing
// is written back to IndexedDB before the stored folder has been read in (an empty folder
// would replace the player's profile), that writes go one at a time and none is lost, that a
// second tab waits and says why until the first lets go, and a browser without storage says so.
'use strict';
const fs = require('fs');
const vm = require('vm');
const assert = require('assert');

const source = fs.readFileSync(process.argv[2], 'utf8');

// One browser: its locks, shared by its tabs.
function lockManager() {
  const held = new Map(); // name -> release()
  const waiting = [];
  const grant = (name, callback) => {
    let release;
    const gone = new Promise((resolve) => (release = resolve));
    held.set(name, release);
    Promise.resolve(callback({name})).then(() => {});
    gone.then(() => {
      held.delete(name);
      const next = waiting.findIndex((w) => w.name === name);
      if (next >= 0) grant(name, waiting.splice(next, 1)[0].callback);
    });
  };
  return {
    request(name, options, callback) {
      if (typeof options === 'function') [callback, options] = [options, {}];
      if (!held.has(name)) grant(name, callback);
      else if (options.ifAvailable) callback(null);
      else waiting.push({name, callback});
      return Promise.resolve();
    },
    close: (name) => held.get(name)(), // the holding tab closes
  };
}

function tab(locks, {populateFails = false} = {}) {
  const t = {said: [], syncs: [], mounted: false, dependencies: 0, started: false};
  const Module = {prankhouseSay: (text) => t.said.push(text)};
  const FS = {
    mount: () => (t.mounted = true),
    syncfs: (populate, done) => t.syncs.push({populate, done}),
  };
  const context = {
    Module, FS, IDBFS: {}, console,
    navigator: {locks},
    document: {addEventListener: () => {}, visibilityState: 'visible'},
    addRunDependency: () => t.dependencies++,
    removeRunDependency: () => (t.dependencies--, (t.started = t.dependencies === 0)),
    Promise,
  };
  vm.runInNewContext(source, context);
  t.Module = Module;
  t.start = () => Module.preRun.forEach((f) => f());
  t.finishSync = (err = null) => t.syncs.shift().done(err);
  t.populateFails = populateFails;
  return t;
}

const tick = () => new Promise((resolve) => setImmediate(resolve));

(async () => {
  const locks = lockManager();

  // The first tab reads the stored folder in before the program starts.
  const first = tab(locks);
  first.start();
  await tick();
  assert.ok(first.mounted, 'the first tab mounts the folder');
  assert.deepStrictEqual(first.syncs.map((s) => s.populate), [true]);
  first.Module.prankhouseSync(); // a write while the folder is being read in
  assert.strictEqual(first.syncs.length, 1, 'nothing goes back before the folder is read');
  assert.ok(!first.started);
  first.finishSync();
  assert.ok(first.started, 'the program starts once the folder is read');

  // Writes go back one at a time; those made meanwhile go after, once.
  first.Module.prankhouseSync();
  first.Module.prankhouseSync();
  first.Module.prankhouseSync();
  assert.deepStrictEqual(first.syncs.map((s) => s.populate), [false]);
  first.finishSync();
  assert.deepStrictEqual(first.syncs.map((s) => s.populate), [false], 'the later writes go after');
  first.finishSync();
  assert.strictEqual(first.syncs.length, 0);

  // A second tab waits, saying why, until the first closes.
  const second = tab(locks);
  second.start();
  await tick();
  assert.ok(!second.mounted && !second.started, 'the second tab waits');
  assert.match(second.said.join(' '), /already open in another tab/);
  locks.close('prankhouse-profile');
  await tick();
  await tick();
  assert.ok(second.mounted, 'the second tab goes on once the first has closed');
  second.finishSync();
  assert.ok(second.started);
  assert.strictEqual(second.said[second.said.length - 1], '', 'and its message goes');

  // A browser that keeps nothing for the page: the game plays, saying so, and writes nothing.
  const bare = tab(lockManager());
  bare.start();
  await tick();
  bare.finishSync(new Error('no IndexedDB'));
  assert.ok(bare.started);
  assert.match(bare.said.join(' '), /keeps no storage/);
  bare.Module.prankhouseSync();
  assert.strictEqual(bare.syncs.length, 0);

  console.log('page.js: storage read before written, one write at a time, one tab at a time');
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
