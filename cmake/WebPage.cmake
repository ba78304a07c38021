# The game's page for the browser (preset web): `prankhouse play` compiled to WebAssembly,
# drawn in WebGL 2, its sound through Emscripten's OpenAL on Web Audio, its profile in the
# browser's IndexedDB. `make web` builds build/web/index.html beside prankhouse.js, prankhouse.wasm and
# prankhouse.data (the scenes, the compiled catalogues and the font, preloaded). Included by
# WebHeadless.cmake after the settings the two web builds share, before their sources.
set(PRANKHOUSE_HEADLESS_ONLY OFF)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# EM_ASM's arguments are $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
# SDL2 as install-web-deps built it, not Emscripten's port (which it would download).
set(SDL2_DIR "${PRANKHOUSE_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "SDL2's CMake config" FORCE)
