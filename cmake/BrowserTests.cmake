# The page in headless Chromium (tests/web/page_test.js), label "browser": each case opens
# the built page from a server of its own on 127.0.0.1 in a browser of its own. They need
# Debian's chromium and tests/web's driver, which scripts/install-web-deps installs; one at a
# time, since each browser draws WebGL on the CPU (SwiftShader) with several threads.
set(default_desktop "${PROJECT_SOURCE_DIR}/build/dev/app/prankhouse")
if(NOT EXISTS "${default_desktop}")
  set(default_desktop "")
endif()
set(PRANKHOUSE_DESKTOP_PRANKHOUSE "${default_desktop}" CACHE FILEPATH
    "the desktop build's prankhouse, which reads the page's profile for the browser tests")
set(cases menu clicks touches keys links badlink)
if(PRANKHOUSE_DESKTOP_PRANKHOUSE)
  list(APPEND cases profile)
else()
  message(STATUS "No desktop prankhouse to read the page's profile: no browser test of it")
endif()
foreach(case IN LISTS cases)
  add_test(NAME web_page.browser.${case}
           COMMAND ${PRANKHOUSE_NODE} ${PROJECT_SOURCE_DIR}/tests/web/page_test.js
                   ${CMAKE_BINARY_DIR} ${case} --out ${CMAKE_BINARY_DIR}/browser-tests
                   --prankhouse "${PRANKHOUSE_DESKTOP_PRANKHOUSE}")
  set_tests_properties(web_page.browser.${case} PROPERTIES
    LABELS browser TIMEOUT 300 RESOURCE_LOCK chromium)
endforeach()
