# The tests of the web headless build, run by node through CMAKE_CROSSCOMPILING_EMULATOR:
# every playtest and the demo (mode 1, all ten levels, the road from the menu), as
# natively; and, where a desktop build is given, each of them compared with it line by line.
include(${PROJECT_SOURCE_DIR}/cmake/Playtests.cmake)

set(default_native "${PROJECT_SOURCE_DIR}/build/dev/app/prankhouse")
if(NOT EXISTS "${default_native}")
  set(default_native "")
endif()
set(PRANKHOUSE_NATIVE_PRANKHOUSE "${default_native}" CACHE FILEPATH
    "the desktop build's prankhouse, to compare the WebAssembly one with (empty: no comparison)")
set(compare "")
if(PRANKHOUSE_NATIVE_PRANKHOUSE)
  string(REPLACE ";" "|" wasm "${CMAKE_CROSSCOMPILING_EMULATOR};$<TARGET_FILE:prankhouse>")
  set(compare ${CMAKE_COMMAND} -DNATIVE=${PRANKHOUSE_NATIVE_PRANKHOUSE} "-DWASM=${wasm}"
      -DOUT=${CMAKE_BINARY_DIR}/same_as_native -P ${PROJECT_SOURCE_DIR}/cmake/SameAsNative.cmake)
else()
  message(STATUS "No desktop build to compare with: set PRANKHOUSE_NATIVE_PRANKHOUSE")
endif()

prankhouse_add_playtests(playtest. prankhouse)
if(compare)
  prankhouse_add_playtests(same_as_native.playtest. ${compare})
endif()

function(prankhouse_add_demo name) # ARGN: the options of autoplay
  add_test(NAME autoplay.${name} COMMAND prankhouse autoplay ${ARGN}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  if(compare)
    add_test(NAME same_as_native.autoplay.${name} COMMAND ${compare} autoplay ${ARGN}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
prankhouse_add_demo(mode1 --mode 1)
prankhouse_add_demo(all)
prankhouse_add_demo(from_menu --from-menu)

# Each build makes its own walkable meshes: Detour orders its tree of bounds with the C
# library's qsort, which breaks ties otherwise under musl than under glibc, so a mesh cache
# shared with the desktop build would hide what this one builds.
get_property(web_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${web_tests} PROPERTIES
  ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/cache")

add_test(NAME same_as_native.judge
         COMMAND ${PRANKHOUSE_NODE} ${PROJECT_SOURCE_DIR}/cmake/same_output_test.js)
