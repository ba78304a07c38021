# The browser's page (preset web): build/web/index.html, prankhouse.js, prankhouse.wasm and
# prankhouse.data. The data package holds what the game reads from files, where the program
# looks for it in the browser's file system: the scenes and the compiled catalogues under
# /prankhouse/share/prankhouse (beside the /prankhouse/bin the program is said to be in), and
# the font at its Debian path.
set(web ${CMAKE_CURRENT_SOURCE_DIR}/desktop/web)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(share ${CMAKE_BINARY_DIR}/share/prankhouse)
set_target_properties(prankhouse PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(prankhouse PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  # SDL's Web Audio output resumes its context on the first touch, click or key, and calls
  # back through the function table (their names begin with $, read from a file).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
  "SHELL:--pre-js ${web}/page.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scenes@/prankhouse/share/prankhouse/scenes"
  "SHELL:--preload-file ${share}/locale@/prankhouse/share/prankhouse/locale"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE page_data CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/*)
set_property(TARGET prankhouse APPEND PROPERTY LINK_DEPENDS ${page_data} ${web}/page.js)
add_dependencies(prankhouse prankhouse_locale)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${web}/index.html VERBATIM)
add_custom_target(prankhouse_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html prankhouse)
