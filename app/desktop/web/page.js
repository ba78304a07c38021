// The page's side of the game in the browser, run before the program: the folder of the
// profile, the window's settings and the mesh cache (Emscripten's HOME) kept in IndexedDB,
// one tab at a time on it, and the signals the page and its tests wait for.
(function () {
  var home = '/home/web_user';
  var say = function (text) {
    if (Module['prankhouseSay']) Module['prankhouseSay'](text);
    else if (text) console.log('prankhouse: ' + text);
  };

  // Every write goes to IndexedDB as it is made; writes while one is on its way go after it.
  // Nothing goes back before the stored folder is read: an empty one would replace it.
  var syncing = false, again = false, kept = false;
  function persist() {
    if (!kept) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('prankhouse: cannot keep the profile in the browser\'s storage: ' + err);
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module['prankhouseSync'] = persist;

  // Two tabs on one profile would each write their own copy over the other's: the second
  // waits, saying why, until the first closes. The lock is held for the tab's life.
  function holdTheProfile(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    var forever = function () {
      return new Promise(function () {});
    };
    navigator.locks.request('prankhouse-profile', {ifAvailable: true}, function (lock) {
      if (lock) {
        then();
        return forever();
      }
      say('Prank House is already open in another tab of this browser. It starts here when ' +
          'that tab is closed.');
      navigator.locks.request('prankhouse-profile', function () {
        say('');
        then();
        return forever();
      });
    });
  }

  Module['preRun'] = (Module['preRun'] || []).concat(function () {
    addRunDependency('prankhouse-profile');
    holdTheProfile(function () {
      FS.mount(IDBFS, {}, home);
      FS.syncfs(true, function (err) {
        kept = !err;
        if (err) {
          say('This browser keeps no storage for the page: your progress lasts until it closes.');
        }
        removeRunDependency('prankhouse-profile');
      });
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && !syncing) persist();
  });

  // Browsers start sound only after the player's gesture; touchstart is not one everywhere.
  var resume = function () {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  };
  ['pointerup', 'touchend', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, resume, true);
  });

  Module['prankhouseFirstFrame'] = function () {
    Module['prankhouseReady'] = true;
    console.log('prankhouse: first frame');
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  };
})();
