# The tests of the web headless build, run by node through CMAKE_CROSSCOMPILING_EMULATOR:
# every playtest and the demo's mode 1, as natively; and, where a desktop build is given,
# each of them compared with it line by line.
include(${PROJECT_SOURCE_DIR}/cmake/Playtests.cmake)
prankhouse_add_playtests(playtest. prankhouse)
add_test(NAME autoplay.mode1 COMMAND prankhouse autoplay --mode 1
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

set(default_native "${PROJECT_SOURCE_DIR}/build/dev/app/prankhouse")
if(NOT EXISTS "${default_native}")
  set(default_native "")
endif()
set(PRANKHOUSE_NATIVE_PRANKHOUSE "${default_native}" CACHE FILEPATH
    "the desktop build's prankhouse, to compare the WebAssembly one with (empty: no comparison)")
if(PRANKHOUSE_NATIVE_PRANKHOUSE)
  string(REPLACE ";" "|" wasm "${CMAKE_CROSSCOMPILING_EMULATOR};$<TARGET_FILE:prankhouse>")
  set(compare ${CMAKE_COMMAND} -DNATIVE=${PRANKHOUSE_NATIVE_PRANKHOUSE} "-DWASM=${wasm}"
      -DOUT=${CMAKE_BINARY_DIR}/same_as_native -P ${PROJECT_SOURCE_DIR}/cmake/SameAsNative.cmake)
  prankhouse_add_playtests(same_as_native.playtest. ${compare})
  add_test(NAME same_as_native.autoplay.mode1 COMMAND ${compare} autoplay --mode 1
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
else()
  message(STATUS "No desktop build to compare with: set PRANKHOUSE_NATIVE_PRANKHOUSE")
endif()

# Each build makes its own walkable meshes: Detour orders its tree of bounds with the C
# library's qsort, which breaks ties otherwise under musl than under glibc, so a mesh cache
# shared with the desktop build would hide what this one builds.
get_property(web_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${web_tests} PROPERTIES
  ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/cache")
