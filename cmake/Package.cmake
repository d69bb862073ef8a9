# The Debian package: `cmake --build build --target package` (CPack's DEB
# generator) packs what `cmake --install` puts in place, under /usr, with
# the libraries the programs need worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map editor for the 2-D shooter QZR")
set(CPACK_PACKAGE_DESCRIPTION
  "QZR Kestrel draws and maintains the level files (.mapa) of the multiplayer\n"
  "shooter QZR: bricks, teleports, buttons, doors, triggers, areas, locations\n"
  "and a custom brick palette. It reads and writes exactly the layout the game\n"
  "reads, takes the map out of the game's demo recordings (.qdm) and starts the\n"
  "game with the map being edited.\n"
  "\n"
  "kestrel-tool prints, converts, checks and draws maps without a display.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(KESTREL_PACKAGE_MAINTAINER
  "QZR Kestrel maintainers <maintainers@users.noreply.c-seed-07360a4b.example>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The debugging information stays in the build; the package gets lean programs.
set(CPACK_STRIP_FILES ON)
# The control files get the permissions Debian's own tools give them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
