# Runs one prankhouse command in the desktop build and in WebAssembly under node and fails
# unless both print the same and exit alike. The wall time a run reports is the machine's,
# not the game's, and is left out; `run` is given --log, so every log line is compared too.
# A number may print one unit apart in its last digit (same_output.js says why); nothing else.
#   cmake -DNATIVE=prankhouse -DWASM="node|--flag|prankhouse.js" -DOUT=dir -P SameAsNative.cmake ARGS...
set(args "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last}) # the arguments after "-P SCRIPT"
  if(DEFINED script_at)
    if(i GREATER script_at)
      list(APPEND args "${CMAKE_ARGV${i}}")
    endif()
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR script_at "${i} + 1")
  endif()
endforeach()
if(NOT args)
  message(FATAL_ERROR "usage: cmake -DNATIVE=... -DWASM=... -DOUT=... -P SameAsNative.cmake ARGS...")
endif()
list(GET args 0 command)
if(command STREQUAL "run")
  list(INSERT args 1 --log)
endif()
if(NOT EXISTS "${NATIVE}")
  message(FATAL_ERROR "no desktop build at ${NATIVE} to compare with")
endif()
string(REPLACE "|" ";" wasm "${WASM}")

string(MD5 key "${args}")
set(native_file "${OUT}/${key}.native")
set(wasm_file "${OUT}/${key}.wasm")
file(MAKE_DIRECTORY "${OUT}")
foreach(side native wasm)
  if(side STREQUAL "native")
    set(program "${NATIVE}")
  else()
    set(program ${wasm})
  endif()
  # Each side builds its own walkable meshes (see WebHeadlessTests.cmake).
  set(ENV{XDG_CACHE_HOME} "${OUT}/cache-${side}")
  execute_process(COMMAND ${program} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE status)
  string(REGEX REPLACE " in [0-9.]+ s(\n|$)" "\\1" out "${out}")
  file(WRITE "${${side}_file}" "exit status ${status}\n${out}${err}")
endforeach()

list(GET wasm 0 node)
execute_process(COMMAND ${node} "${CMAKE_CURRENT_LIST_DIR}/same_output.js" "${native_file}"
                "${wasm_file}" OUTPUT_VARIABLE judged RESULT_VARIABLE differ)
message(STATUS "${judged}")
if(differ)
  execute_process(COMMAND diff -u "${native_file}" "${wasm_file}" OUTPUT_VARIABLE diff)
  string(SUBSTRING "${diff}" 0 4000 diff)
  list(JOIN args " " shown)
  message(FATAL_ERROR "prankhouse ${shown}: WebAssembly differs from the desktop build\n${diff}")
endif()
