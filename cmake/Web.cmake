# The web build under emscripten: the engine, the game, the host core, the web platform and
# the page (apps/web), and the engine's unit tests as wasm run by node. No desktop, JVM or
# headless host: they need SDL, a JVM or EGL.
#   emcmake cmake -S . -B build/web -DBRIDE_WEB_DEPS=build/web-deps/prefix   (tools/web/build does this)
set(BRIDE_WEB_DEPS "" CACHE PATH "Prefix holding zlib, libpng and pugixml built for wasm (tools/web/build-deps)")
if(NOT EXISTS "${BRIDE_WEB_DEPS}/lib/libpng16.a")
  message(FATAL_ERROR "BRIDE_WEB_DEPS must name the prefix that tools/web/build-deps prints")
endif()
find_program(BRIDE_NODE node REQUIRED)
# Debian's emscripten optimises the JavaScript it links with node-acorn, which node finds only
# through NODE_PATH; set here, `cmake --build` works without it in the environment.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The engine links these names on every host; here they are the wasm libraries of the prefix.
function(bride_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${BRIDE_WEB_DEPS}/lib/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${BRIDE_WEB_DEPS}/include")
endfunction()
bride_web_library(ZLIB::ZLIB libz.a)
bride_web_library(PNG::PNG libpng16.a)
set_target_properties(PNG::PNG PROPERTIES INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
bride_web_library(pugixml::pugixml libpugixml.a)
# WebGL comes with emscripten's own GL library, which every link pulls in.
set(BRIDE_GLES2_LIBRARY "")

add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(platform/core)
add_subdirectory(platform/web)
add_subdirectory(apps/web)
if(BRIDE_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
endif()
