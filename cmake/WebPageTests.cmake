# The tests of the browser's page that need no browser: the page's files are there, the data
# package holds every scene, catalogue and the font byte for byte where the program looks,
# and what is served stays within its size.
add_test(NAME web_page.files
         COMMAND ${PRANKHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/check_page.js
                 ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/scenes
                 ${CMAKE_BINARY_DIR}/share/prankhouse/locale
                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page's own script on stand-ins for the file system and the browser's locks.
add_test(NAME web_page.script
         COMMAND ${PRANKHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/page_script_test.js
                 ${PROJECT_SOURCE_DIR}/app/desktop/web/page.js)

# And the page played in headless Chromium.
include(${PROJECT_SOURCE_DIR}/cmake/BrowserTests.cmake)
