# `make package`: a Debian package of the programs, their desktop entry, icons, manual pages,
# metadata and data. The binaries go in stripped; the build tree keeps them with their debug
# information. (CPack's -dbgsym package is left out: lintian rejects the one it makes.)
include(${CMAKE_CURRENT_LIST_DIR}/Metadata.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ManPages.cmake)

set(CPACK_PACKAGE_NAME "tarvik")
set(CPACK_PACKAGE_VENDOR "Tarvik developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TARVIK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TARVIK_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "show and compute the best strategy of a bean-collecting game")
# The extended description; CPack puts the summary above it and indents it for the control file.
set(CPACK_PACKAGE_DESCRIPTION [[
A line of 900 positions holds two beans and a walker. The walker steps
toward one bean, eats it, and a new bean appears at a pseudo-random place.
For every pair of bean positions the best choice of bean is one threshold.

The desktop program tarvik draws that threshold as a red line on a ruler,
animates the walk, and lets the user drag the beans and the walker to see
the strategy for any state. It speaks Chinese, or English in any other
language the desktop is set to.

The command-line program tarvik-strategy computes the optimal strategy by
dynamic programming, evaluates and simulates any strategy, exports it as
CSV, plots it as a heat map and renders the scene into a PNG picture.

The optimal strategy for 900 positions is included.]])
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPrograms.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# What the shared-library scan cannot see: Qt loads its platform plugins and translation
# catalogues at run time, and the Chinese interface needs a font that has the characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk")
# A Wayland session without XWayland needs Qt's Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
