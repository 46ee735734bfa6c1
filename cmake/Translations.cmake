# The translations of the program's texts. French is the language the texts
# are written in; translations/kestravo_<lang>.ts hold the others. lrelease
# compiles them at build time and the .qm files are embedded as resources
# under :/i18n, so the program needs no installed file to change language.
#
# After adding or changing texts, refresh the .ts files with
#   cmake --build build --target kestravo_lupdate
# (or scripts/update_translations.sh), then translate what Qt Linguist shows
# as unfinished.

find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

file(GLOB KESTRAVO_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/kestravo_*.ts)
qt_add_lrelease(kestravo_i18n TS_FILES ${KESTRAVO_TS_FILES} QM_FILES_OUTPUT_VARIABLE KESTRAVO_QM_FILES)
qt_add_resources(kestravo_i18n kestravo_translations
  PREFIX /i18n
  BASE ${CMAKE_CURRENT_BINARY_DIR}
  FILES ${KESTRAVO_QM_FILES})

add_custom_target(kestravo_lupdate
  COMMAND ${CMAKE_COMMAND} -E env LUPDATE=$<TARGET_FILE:Qt6::lupdate>
          ${CMAKE_SOURCE_DIR}/scripts/update_translations.sh
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Updating the translation sources (translations/*.ts)"
  VERBATIM)
