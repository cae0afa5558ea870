# What the engine links on Android, where Debian's packages do not reach: zlib, GLES 2,
# the log and the asset manager come with the NDK; libpng and pugixml are built from their
# pinned releases, fetched on the developer's machine.
include(FetchContent)

find_package(ZLIB REQUIRED)
find_library(BRIDE_GLES2_LIBRARY GLESv2 REQUIRED)
find_library(BRIDE_ANDROID_LIBRARY android REQUIRED)
find_library(BRIDE_LOG_LIBRARY log REQUIRED)

# Fetched by release tag. A tag can be moved where a commit cannot: pin each to its commit
# (GIT_TAG <hash>, without GIT_SHALLOW) once a machine that reaches the repositories has read
# them (git ls-remote <repository> refs/tags/<tag>^{}); the machines this was written on
# reach neither repository, and no package registry carries the hashes.
# The sources are fetched once into BRIDE_FETCH_DIR, which the Gradle build points at a
# folder that every ABI and build type shares (app/.cxx/fetched); each ABI still builds
# them in its own tree (_deps/*-build). The download's own small build (the subbuild)
# lives beside the sources, so the stamps it keeps tell every later ABI that the sources
# are there: an ABI's subbuild of its own would clone them again, wiping the folder while
# another ABI may be reading it.
set(BRIDE_FETCH_DIR "${CMAKE_BINARY_DIR}/_deps" CACHE PATH
    "Where libpng's and pugixml's sources are fetched, shared by every ABI's build")
FetchContent_Declare(pugixml
  GIT_REPOSITORY https://github.com/zeux/pugixml.git
  GIT_TAG v1.14
  GIT_SHALLOW TRUE
  SOURCE_DIR "${BRIDE_FETCH_DIR}/pugixml-src"
  SUBBUILD_DIR "${BRIDE_FETCH_DIR}/pugixml-subbuild")
FetchContent_Declare(libpng
  GIT_REPOSITORY https://github.com/pnggroup/libpng.git
  GIT_TAG v1.6.44
  GIT_SHALLOW TRUE
  SOURCE_DIR "${BRIDE_FETCH_DIR}/libpng-src"
  SUBBUILD_DIR "${BRIDE_FETCH_DIR}/libpng-subbuild")

# Static libraries only, no tools, tests or install rules of theirs.
set(BUILD_SHARED_LIBS OFF)
set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_TOOLS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
# Gradle may configure the ABIs at the same time: one fetches, the others wait for it.
file(MAKE_DIRECTORY "${BRIDE_FETCH_DIR}")
file(LOCK "${BRIDE_FETCH_DIR}" DIRECTORY GUARD FILE TIMEOUT 1800)
FetchContent_MakeAvailable(pugixml libpng)
file(LOCK "${BRIDE_FETCH_DIR}" DIRECTORY RELEASE)

# The names the engine links on every other host.
if(NOT TARGET pugixml::pugixml)
  if(TARGET pugixml-static)
    add_library(pugixml::pugixml ALIAS pugixml-static)
  else()
    add_library(pugixml::pugixml ALIAS pugixml)
  endif()
endif()
add_library(bride_png INTERFACE)
target_link_libraries(bride_png INTERFACE png_static ZLIB::ZLIB)
# png.h is in the source tree, the generated pnglibconf.h in the build tree.
target_include_directories(bride_png INTERFACE ${libpng_SOURCE_DIR} ${libpng_BINARY_DIR})
add_library(PNG::PNG ALIAS bride_png)
