# Sources of a folder tree, found anew at every build so that adding a file needs no list edit.
function(calcora_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE part CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Stops the configuration unless every name is a target made or found before this point.
function(calcora_require_targets library)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${library}: dependency '${dep}' is not a target (misspelt, or declared later)")
    endif()
  endforeach()
endfunction()

# A library made of every source below the given folders.
#
#   calcora_add_library(NAME name TYPE SHARED|STATIC DIRS d... [EXCLUDE regex] [DEPS targets...]
#                       [LOGIC d... [LOGIC_QT regex] LOGIC_DEPS targets...])
#
# Every folder must hold sources and every dependency must be a target already: a misspelt name or an empty
# folder stops the configuration. Folders that are still to come are left out by the caller (if(EXISTS ...)).
#
# LOGIC names the folders (within DIRS) whose GUI-free code becomes a library of its own, <name>-logic, that
# links only LOGIC_DEPS and so sees no Qt header; <name> links it. Files in those folders whose path matches
# LOGIC_QT (forms, views, painting) stay in <name>. Tests of a LOGIC folder link only <name>-logic (see
# tests/CMakeLists.txt); the folder is recorded in the global property CALCORA_LOGIC_DIRS as "folder=target".
function(calcora_add_library)
  cmake_parse_arguments(A "" "NAME;TYPE;EXCLUDE;LOGIC_QT" "DIRS;DEPS;LOGIC;LOGIC_DEPS" ${ARGN})
  calcora_require_targets(${A_NAME} ${A_DEPS} ${A_LOGIC_DEPS})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    calcora_glob_sources(part ${dir})
    if(A_EXCLUDE)
      list(FILTER part EXCLUDE REGEX "${A_EXCLUDE}")
    endif()
    set(compiled ${part})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
    if(NOT compiled)
      message(FATAL_ERROR "${A_NAME}: folder ${dir} holds no sources; leave it out until it has some")
    endif()
    list(APPEND sources ${part})
  endforeach()

  set(logic_sources)
  foreach(dir IN LISTS A_LOGIC)
    set(inside FALSE)
    foreach(top IN LISTS A_DIRS)
      string(FIND "${dir}/" "${top}/" at)
      if(at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(NOT inside)
      message(FATAL_ERROR "${A_NAME}: LOGIC folder ${dir} is not inside its DIRS")
    endif()
    calcora_glob_sources(part ${dir})
    if(A_EXCLUDE)
      list(FILTER part EXCLUDE REGEX "${A_EXCLUDE}")
    endif()
    if(A_LOGIC_QT)
      list(FILTER part EXCLUDE REGEX "${A_LOGIC_QT}")
    endif()
    list(APPEND logic_sources ${part})
    set_property(GLOBAL APPEND PROPERTY CALCORA_LOGIC_DIRS "${dir}=${A_NAME}-logic")
  endforeach()
  if(logic_sources)
    foreach(dep IN LISTS A_LOGIC_DEPS)
      if(dep MATCHES "^Qt6?::")
        message(FATAL_ERROR "${A_NAME}-logic: GUI-free code cannot link ${dep}")
      endif()
    endforeach()
    add_library(${A_NAME}-logic STATIC ${logic_sources})
    target_include_directories(${A_NAME}-logic PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME}-logic PUBLIC ${A_LOGIC_DEPS})
    list(REMOVE_ITEM sources ${logic_sources})
  endif()

  add_library(${A_NAME} ${A_TYPE} ${sources})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  if(logic_sources)
    target_link_libraries(${A_NAME} PUBLIC ${A_NAME}-logic)
  endif()
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()
