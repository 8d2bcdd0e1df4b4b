# The Debian package, built by CPack from the install rules:
#   cmake --build build && (cd build && cpack -G DEB)
# gives tottle_<version>_<arch>.deb. The libraries it needs are found by
# dpkg-shlibdeps (package dpkg-dev); the fonts the artwork is drawn with, and
# SDL, which the game loads when it opens the sound device, are listed here,
# since the binary does not link them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tottle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tottle team")
set(CPACK_PACKAGE_CONTACT "${TOTTLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade maze game with Wobbo the baby")
set(CPACK_PACKAGE_DESCRIPTION
"Tottle is a cheerful arcade maze game. Wobbo, a blue baby, walks a maze,
throws balloons at the green babies who throw theirs back, and picks up
bottles, balloons and banknotes on the way through 50 levels.

The best nine games go into a high-score table, and a maze editor lets you
change the mazes or build your own. The game plays in your own game folder
(~/.local/share/tottle), so edited mazes and high scores are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME tottle)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The maintainer is who made the newest release in packaging/changelog.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOTTLE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, fonts-dejavu-core, fonts-comic-neue, fonts-dancingscript, fonts-liberation2")

include(CPack)
