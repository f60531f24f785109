# The libraries of the browser build under the names the native build finds
# them by, from the folder where scripts/web.sh installed them
# (HOCKEY_WEB_PREFIX). Paths are given outright: a package search would find
# the compiler's own port stubs first.
set(HOCKEY_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser build's libraries")
if(NOT EXISTS "${HOCKEY_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "HOCKEY_WEB_PREFIX (${HOCKEY_WEB_PREFIX}) holds no libSDL2.a: build with scripts/web.sh")
endif()
set(web_include "${HOCKEY_WEB_PREFIX}/include")
set(web_lib "${HOCKEY_WEB_PREFIX}/lib")

# C++ exceptions carry the game's load errors; the compiler leaves them off unless asked.
# WebAssembly's own exception instructions: the JavaScript way turns every call
# that may unwind through a destructor into a call out to JavaScript and back.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

function(hockey_web_library name)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND files "${web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

hockey_web_library(nlohmann_json::nlohmann_json INCLUDES "${web_include}")
hockey_web_library(glm::glm INCLUDES "${web_include}")
hockey_web_library(PkgConfig::STB LIBS stb INCLUDES "${web_include}/stb")
hockey_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES "${web_include}")
# Searched before the system folders: the compiler's sysroot has an old SDL's headers of the same names.
hockey_web_library(SDL2::SDL2 LIBS SDL2)
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_COMPILE_OPTIONS "-I${web_include}/SDL2")
hockey_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES "${web_include}/bullet")
# WebGL 2 comes with the compiler's GL library.
add_library(hockey_webgl INTERFACE)
target_link_options(hockey_webgl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(HOCKEY_GL hockey_webgl)

# Components register themselves from static initialisers: whole archives, as on the desktop.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
