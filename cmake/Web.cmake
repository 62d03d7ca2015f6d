# The WebAssembly build (preset `web`, Debian's emscripten): the engine and the game for a
# browser. Debian's packages hold host libraries, so here
#   - SDL2, zlib and libspng come built for wasm from Debian's sources (tools/web/build-deps;
#     GAME_WASM_LIBRARIES names the folder it prints),
#   - GLM, nlohmann-json and stb are used as headers only, through a folder that shows just them
#     (the host's other headers must not be seen), and stb's implementations are compiled here,
#   - GL ES 3.0 is the browser's WebGL2 (no GLESv2/EGL libraries),
#   - the content is not built (its tools cannot run as wasm): a host build's content folder,
#     GAME_WEB_CONTENT, is packaged into the page's preloaded file system at /content.
set(GAME_WASM_LIBRARIES "" CACHE PATH "SDL2, zlib and libspng built for wasm (printed by tools/web/build-deps)")
set(GAME_WEB_CONTENT "" CACHE PATH "The content folder to package (made by tools/web/make-content)")
if(NOT EXISTS ${GAME_WASM_LIBRARIES}/lib/libSDL2.a)
  message(FATAL_ERROR "GAME_WASM_LIBRARIES (${GAME_WASM_LIBRARIES}) holds no wasm SDL2: run tools/web/build-deps")
endif()

# No SDL 1 headers or JavaScript from emscripten itself: SDL2 is ours. Exceptions on everywhere.
# The toolchain's coroutines are its library's experimental ones (engine/core/Coroutine.h).
add_compile_options(-sUSE_SDL=0 -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-sUSE_SDL=0 -fexceptions)

set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(folder glm nlohmann stb)
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
set(STB_INCLUDE_DIR ${host_headers}/stb)
add_library(game_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/StbImplementations.c)
target_include_directories(game_stb SYSTEM PRIVATE ${STB_INCLUDE_DIR})
set(STB_LIBRARY game_stb)

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${GAME_WASM_LIBRARIES}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES "${GAME_WASM_LIBRARIES}/include;${GAME_WASM_LIBRARIES}/include/SDL2")
add_library(game_wasm_zlib STATIC IMPORTED)
set_target_properties(game_wasm_zlib PROPERTIES IMPORTED_LOCATION ${GAME_WASM_LIBRARIES}/lib/libz.a)
add_library(PkgConfig::SPNG STATIC IMPORTED)
set_target_properties(PkgConfig::SPNG PROPERTIES IMPORTED_LOCATION ${GAME_WASM_LIBRARIES}/lib/libspng.a
  INTERFACE_INCLUDE_DIRECTORIES ${GAME_WASM_LIBRARIES}/include INTERFACE_LINK_LIBRARIES game_wasm_zlib)
set(GLESV2_LIBRARY "")
set(EGL_LIBRARY "")

# GameWebPage(TARGET): links TARGET as the page's code (game.js, game.wasm) with the content as
# game.data, and puts the page beside them.
function(GameWebPage target)
  if(NOT IS_DIRECTORY ${GAME_WEB_CONTENT})
    message(FATAL_ERROR "GAME_WEB_CONTENT (${GAME_WEB_CONTENT}) is no folder: run tools/web/make-content")
  endif()
  set(page ${PROJECT_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS -sEXIT_RUNTIME=0
    --js-library ${PROJECT_SOURCE_DIR}/web/library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=GameSdlHelpers
    --preload-file ${GAME_WEB_CONTENT}@/content)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${GAME_WEB_CONTENT}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files} ${PROJECT_SOURCE_DIR}/web/library.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${page}/index.html COPYONLY)
endfunction()
