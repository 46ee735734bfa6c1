# Every folder of src/ is a room: a static library of its own, built from the
# folder's files. A room names the rooms it uses; it sees their headers, and
# those of the rooms they use, and no other. Each room compiles against a
# view of src/ (build/rooms/NAME) that holds links to those folders only, so
# an include of a room it may not use fails the build with "No such file".
#
#   kestravo_room(NAME [STANDARD] [USES room...] [SEES room...] [QT component...] [LIBS target...] [OBJECT])
#
# USES: the rooms below this one that it calls (linked, and their own uses
#   visible too). Declare a room after every room it uses.
# SEES: rooms whose headers it may include without using their rooms in turn
#   (the lessons are routines of the main window: they see shell/, not what
#   shell/ uses).
# QT: the Qt modules it links.
# STANDARD: the room is standard C++17, free of Qt: it names no QT, uses only
#   rooms that are STANDARD too, links no Qt (so its include path holds no Qt
#   header and `#include <QString>` fails), and Qt's code generators do not
#   run on it.
# LIBS: other libraries it links (imported targets).
# OBJECT: compiled into the room that adds its objects (see kestravo_topics).

function(kestravo_room name)
  cmake_parse_arguments(ROOM "OBJECT;STANDARD" "" "USES;SEES;QT;LIBS" ${ARGN})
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
  if(ROOM_STANDARD)
    set_property(GLOBAL PROPERTY KESTRAVO_ROOM_STANDARD_${name} TRUE)
    if(ROOM_QT)
      message(FATAL_ERROR "Room ${name} is STANDARD C++ and cannot link Qt (${ROOM_QT})")
    endif()
    foreach(use IN LISTS ROOM_USES)
      get_property(standard GLOBAL PROPERTY KESTRAVO_ROOM_STANDARD_${use})
      if(NOT standard)
        message(FATAL_ERROR "Room ${name} is STANDARD C++ but uses ${use}, which is not")
      endif()
    endforeach()
  endif()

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
  target_link_libraries(kestravo_${name} PUBLIC ${ROOM_USES} ${qt} ${ROOM_LIBS})
  if(ROOM_STANDARD)
    set_target_properties(kestravo_${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
endfunction()
