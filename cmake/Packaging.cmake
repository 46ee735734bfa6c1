# Installs KESTRAVO like a desktop program (binary, desktop entry, hicolor
# icons, AppStream metainfo, manual page, user manual, copyright and
# changelog) and
# describes the Debian package CPack builds:
#   cmake --build build && (cd build && cpack -G DEB)

include(GNUInstallDirs)

set(KESTRAVO_ICON_SIZES 16 24 32 48 64 128 256)
set(KESTRAVO_MAINTAINER "KESTRAVO maintainers <maintainers@users.noreply.c-seed-0e809f78.example>"
    CACHE STRING "Maintainer field of the Debian package")
string(TIMESTAMP KESTRAVO_TODAY "%Y-%m-%d" UTC)
set(KESTRAVO_RELEASE_DATE "${KESTRAVO_TODAY}" CACHE STRING
    "Release date written into the AppStream metainfo (YYYY-MM-DD)")

# The component id of the desktop entry and the metainfo (reverse domain name).
set(KESTRAVO_APP_ID org.example.kestravo)

# Relocations resolved and made read-only at start-up, as Debian builds programs.
target_link_options(kestravo PRIVATE -Wl,-z,relro -Wl,-z,now)
install(TARGETS kestravo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/${KESTRAVO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The scenario files' type, for the desktop entry's MimeType.
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/kestravo-scenario.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kestravo.xml)
# The built-in scenarios, as examples to copy and change.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/scenarios/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestravo/scenarios
        FILES_MATCHING PATTERN "*.kestravo")
foreach(size IN LISTS KESTRAVO_ICON_SIZES)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kestravo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kestravo.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/kestravo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/${KESTRAVO_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${KESTRAVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${KESTRAVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the Debian changelog, compressed as Debian wants them:
# the most compression, and no name or time stamp in the gzip header, so the
# same sources give the same package.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(KESTRAVO_GZIPPED)
foreach(pair "man/kestravo.1;kestravo.1.gz" "debian/changelog;changelog.Debian.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${CMAKE_SOURCE_DIR}/resources/${source} > ${CMAKE_BINARY_DIR}/packaging/${target}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/${source}
    COMMENT "Compressing ${source}")
  list(APPEND KESTRAVO_GZIPPED ${CMAKE_BINARY_DIR}/packaging/${target})
endforeach()
add_custom_target(kestravo_package_docs ALL DEPENDS ${KESTRAVO_GZIPPED})
install(FILES ${CMAKE_BINARY_DIR}/packaging/kestravo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestravo)
# The user manual as plain Markdown files, the same the program shows.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestravo/manual
        FILES_MATCHING PATTERN "*.md")
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME kestravo)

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
explanation, in French or in English.

Relativité restreinte en animations : train, horloges et signaux lumineux.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Debian revision of this upstream version: the package is 1.0.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ runtime libraries come from dpkg-shlibdeps; the fonts are
# loaded from their files at run time, so no library link shows them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35")
include(CPack)
