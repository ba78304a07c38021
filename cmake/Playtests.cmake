# Every playtest is its own CTest, so a failing level names itself. A first line
# "# run: OPTIONS" gives the options the script is run with (e.g. --fps 500). Each test is
# PREFIX followed by the script's name, and runs COMMAND... run OPTIONS SCRIPT.
function(prankhouse_add_playtests prefix)
  file(GLOB plays CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/playtests/*.play)
  foreach(play ${plays})
    get_filename_component(name ${play} NAME_WE)
    file(STRINGS ${play} first_line LIMIT_COUNT 1)
    set(options "")
    if(first_line MATCHES "^# run: (.*)$")
      separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    add_test(NAME ${prefix}${name} COMMAND ${ARGN} run ${options} ${play}
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endforeach()
endfunction()
