// The program's environment under node is the process's own (HOME, XDG_*, PRANKHOUSE_*),
// not Emscripten's stand-in, so that paths resolve as they do natively.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  if (typeof process === 'object' && process.env) Object.assign(ENV, process.env);
});
