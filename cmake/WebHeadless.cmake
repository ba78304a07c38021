# The headless game in WebAssembly, run by node (preset web-headless): engine, game and the
# commands that need no window; with PRANKHOUSE_WEB_PAGE (preset web), the game's page. The libraries are the desktop's own versions, built by
# scripts/install-web-deps into PRANKHOUSE_WEB_DEPS; the header-only ones are the
# installed Debian headers copied there. Included by the top-level CMakeLists.txt only when
# building with Emscripten.
set(PRANKHOUSE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "the libraries built by scripts/install-web-deps")
if(NOT EXISTS "${PRANKHOUSE_WEB_DEPS}/lib/libBulletCollision.a")
  message(FATAL_ERROR "${PRANKHOUSE_WEB_DEPS} holds no libraries: run scripts/install-web-deps")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${PRANKHOUSE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${PRANKHOUSE_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${PRANKHOUSE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

foreach(lib nlohmann_json CLI11 glm)
  add_library(${lib}::${lib} INTERFACE IMPORTED)
  target_include_directories(${lib}::${lib} SYSTEM INTERFACE "${PRANKHOUSE_WEB_DEPS}/include")
endforeach()
find_package(SQLite3 REQUIRED)

# Emscripten 3.1.6's libc++ lacks <coroutine> (it has the experimental one) and reading
# floating-point numbers with from_chars: stand-ins in engine/platform/web.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/engine/platform/web")
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# clang, unlike GCC, warns of typeid(*pointer) through a smart pointer's operator*.
add_compile_options(-Wno-potentially-evaluated-expression)
# emcc's JavaScript tools load acorn from Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
find_program(PRANKHOUSE_NODE NAMES node nodejs REQUIRED)
# The game's page for the browser (preset web) is another program of the same sources.
if(PRANKHOUSE_WEB_PAGE)
  include(${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake)
else()
  # Real files through node (scenes, profiles, the mesh cache), the process's environment,
  # and the exit status of main as the process's.
  add_link_options(-fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/engine/platform/web/node_env.js")
  # Node 18 and later fetch the .wasm by URL, which fails for a file path under Emscripten
  # 3.1.6 ("Failed to parse URL"); without fetch it reads the file.
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PRANKHOUSE_NODE};--no-experimental-fetch" CACHE STRING
      "runs the WebAssembly programs" FORCE)
  set(PRANKHOUSE_HEADLESS_ONLY ON)
endif()

add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app)
if(PRANKHOUSE_WEB_PAGE)
  enable_testing()
  add_subdirectory(tests)
  return()
endif()

# Laid out as the desktop build tree is: the scenes beside the program's folder.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/prankhouse)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/scenes ${CMAKE_BINARY_DIR}/share/prankhouse/scenes SYMBOLIC)

enable_testing()
add_subdirectory(tests)
# Google Benchmark comes from scripts/install-web-deps too; a prefix built before it has none.
find_package(benchmark CONFIG QUIET)
if(benchmark_FOUND)
  add_subdirectory(bench)
else()
  message(STATUS "no Google Benchmark in ${PRANKHOUSE_WEB_DEPS}: run scripts/install-web-deps")
endif()
