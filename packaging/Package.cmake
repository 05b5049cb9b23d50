# A Debian package of the optimised game, made by `cpack` in a build
# configured with BF_PACKAGE=ON (scripts/package does both). It holds what
# `cmake --install` lays out under /usr, less the font, which it takes from
# fonts-dejavu-core like any other Debian package, plus the copyright and
# changelog that Debian asks of every package.
set(BF_PACKAGE_MAINTAINER "Boostfield developers <dev@boostfield.org>" CACHE STRING
    "Maintainer field of the Debian package")

set(BF_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/boostfield)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${BF_DOC_DIR})
# Debian keeps changelogs and manual pages gzipped with no timestamp in the
# header (lintian checks both). The manual page is made from the program's
# own --help, so it lists the options the program has.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/boostfield.6.gz
  COMMAND help2man --no-info --section=6 --version-string=${PROJECT_VERSION}
          --name="arcade driving with a rocket-assisted car" --include=${CMAKE_CURRENT_LIST_DIR}/boostfield.h2m
          $<TARGET_FILE:boostfield> | gzip -9 -n > ${CMAKE_BINARY_DIR}/boostfield.6.gz
  DEPENDS boostfield ${CMAKE_CURRENT_LIST_DIR}/boostfield.h2m)
add_custom_target(bfpackagedocs ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/boostfield.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${BF_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/boostfield.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE BF_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boostfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME boostfield_${PROJECT_VERSION}_${BF_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${BF_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BF_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade driving with a rocket-assisted car")
set(CPACK_PACKAGE_DESCRIPTION "Drive a rocket-assisted car through an open arena: jump twice, flip,
smash down and fire the rocket. Coins farmed in timed series climb a
multiplier; minigames pay coins, gems and power-ups, which the garage
turns into engine and nitrous upgrades, new cars, wheels and paint.
Keyboard and gamepad are supported.")
# dpkg-shlibdeps derives the libraries' packages from the program itself.
# What it cannot see is listed here: the font, and the GL loader that
# epoxy and SDL open at run time (libepoxy0 does not depend on it).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# The driver that draws on a machine without a GPU driver of its own, and
# the certificates the connectivity probe and a WebDAV cloud check against.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, ca-certificates")
include(CPack)
