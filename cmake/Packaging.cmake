# Installs KESTRAVO like a desktop program (binary, desktop entry, hicolor
# icons, AppStream metainfo) and describes the Debian package CPack builds:
#   cmake --build build && (cd build && cpack -G DEB)

include(GNUInstallDirs)

set(KESTRAVO_ICON_SIZES 16 24 32 48 64 128 256)
set(KESTRAVO_MAINTAINER "KESTRAVO maintainers <maintainers@users.noreply.c-seed-0e809f78.example>"
    CACHE STRING "Maintainer field of the Debian package")
string(TIMESTAMP KESTRAVO_TODAY "%Y-%m-%d" UTC)
set(KESTRAVO_RELEASE_DATE "${KESTRAVO_TODAY}" CACHE STRING
    "Release date written into the AppStream metainfo (YYYY-MM-DD)")

install(TARGETS kestravo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/kestravo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS KESTRAVO_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kestravo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kestravo.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kestravo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/kestravo.metainfo.xml
               ${CMAKE_BINARY_DIR}/kestravo.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/kestravo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestravo)
set(CPACK_PACKAGE_VENDOR "KESTRAVO maintainers")
set(CPACK_PACKAGE_CONTACT "${KESTRAVO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "special relativity lessons in animations")
set(CPACK_PACKAGE_DESCRIPTION
"A teaching program on the physics of fast-moving reference frames. A
five-car train passes synchronised clocks on the rails (relative speed,
the length of a moving train, time dilation, the same events read from
inside the train) and three rockets exchange light signals
(simultaneity). Each lesson is an animation with clock readings and an
explanation in French.

Relativité restreinte en animations : train, horloges et signaux lumineux.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ runtime libraries come from dpkg-shlibdeps; the fonts are
# loaded from their files at run time, so no library link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35")
include(CPack)
