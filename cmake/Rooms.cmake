# Every folder of src/ is a room: a static library of its own, built from the
# folder's files. A room names the rooms it uses; it sees their headers, and
# those of the rooms they use, and no other. Each room compiles against a
# view of src/ (build/rooms/NAME) that holds links to those folders only, so
# an include of a room it may not use fails the build with "No such file".
#
#   kestravo_room(NAME [USES room...] [SEES room...] [QT component...] [OBJECT])
#
# USES: the rooms below this one that it calls (linked, and their own uses
#   visible too). Declare a room after every room it uses.
# SEES: rooms whose headers it may include without using their rooms in turn
#   (the lessons are routines of the main window: they see shell/, not what
#   shell/ uses).
# QT: the Qt modules it links.
# OBJECT: compiled into the room that adds its objects (see kestravo_topics).

function(kestravo_room name)
  cmake_parse_arguments(ROOM "OBJECT" "" "USES;SEES;QT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)

  set(visible ${name})
  foreach(use IN LISTS ROOM_USES)
    get_property(seen GLOBAL PROPERTY KESTRAVO_ROOM_VISIBLE_${use})
    if(NOT seen)
      message(FATAL_ERROR "Room ${name} uses ${use}, which is not declared before it")
    endif()
    list(APPEND visible ${seen})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY KESTRAVO_ROOM_VISIBLE_${name} ${visible})

  set(view ${CMAKE_BINARY_DIR}/rooms/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(room IN LISTS visible ROOM_SEES)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${room} ${view}/${room} SYMBOLIC)
  endforeach()

  if(ROOM_OBJECT)
    add_library(kestravo_${name} OBJECT ${sources})
  else()
    add_library(kestravo_${name} STATIC ${sources})
  endif()
  target_include_directories(kestravo_${name} PRIVATE ${view})
  set(qt)
  foreach(component IN LISTS ROOM_QT)
    list(APPEND qt Qt6::${component})
  endforeach()
  list(TRANSFORM ROOM_USES PREPEND kestravo_)
  target_link_libraries(kestravo_${name} PUBLIC ${ROOM_USES} ${qt})
endfunction()
