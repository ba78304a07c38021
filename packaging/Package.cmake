# The Debian package, made by CPack from the install rules of packaging/CMakeLists.txt.
# Included from the top of the tree, where CPack's `package` target belongs.
set(PRANKHOUSE_MAINTAINER "The Prank House developers <prankhouse@example.org>" CACHE STRING
  "the package's maintainer, Name <address>")

# The file is prankhouse_VERSION_ARCH.deb; its library dependencies are read from the binary by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME prankhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D prank game: sneak into your teacher's house")
# The long description, under the summary above; CPack indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"You sneak into your teacher's house, find an item, use it on a target (a mouse
trap on her table, salt in her breakfast, a hammer on her television, chilli
on her pizza, a sparkler on her birthday cake) and run out before she catches
you. Ten levels in three modes, with stars to collect, hints, daily rewards
and a teaser scene.

The game plays in a desktop window (SDL2, OpenGL 3.3), and also headless in
the terminal: as a self-playing demo (prankhouse autoplay) and for playtests
(prankhouse run).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PRANKHOUSE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binary does not link but opens: the font of the window's texts (Debian's own),
# and libGL, which SDL loads for the window. The menu's links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
