# The browser build's page: the game compiled to stackfold.js + stackfold.wasm, with the assets and
# the cut-down fonts packed into stackfold.data. Included by the top CMakeLists under emscripten;
# `./run web` adds the page shell, the offline files and the compressed copies.

set(STACKFOLD_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page's bundle is written")
find_program(DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
set(dejavu /usr/share/fonts/truetype/dejavu)
add_custom_command(
  OUTPUT ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf
  COMMAND ${DEBIAN_PYTHON} ${CMAKE_SOURCE_DIR}/web/subset_fonts.py ${web_fonts} ${dejavu}/DejaVuSans.ttf
          ${dejavu}/DejaVuSans-Bold.ttf ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/game
          ${CMAKE_SOURCE_DIR}/vorn ${CMAKE_SOURCE_DIR}/engine
  DEPENDS ${CMAKE_SOURCE_DIR}/web/subset_fonts.py
  COMMENT "Cutting the fonts down to the game's characters")

# The glyph atlases of the cut-down fonts can be made ahead by the page's own font code under node and
# packed with the page (STACKFOLD_WEB_BAKED_FONTS), so a first visit does not spend its first frame
# making them; the page makes them itself where none are packed or these do not fit. Off by default:
# they add 163 KB to the brotli bundle for about 150 ms on a fast network, and on a 4G phone the
# download takes what the first frame saves.
option(STACKFOLD_WEB_BAKED_FONTS "Pack glyph atlases made at build time into the page" OFF)
set(baked_fonts ${CMAKE_BINARY_DIR}/baked-fonts)
set(baked_fonts_made)
if(STACKFOLD_WEB_BAKED_FONTS)
  find_program(NODE_PROGRAM NAMES node nodejs REQUIRED)
  add_executable(stackfold-bake-fonts ${CMAKE_SOURCE_DIR}/web/bake_fonts.cpp)
  target_link_libraries(stackfold-bake-fonts PRIVATE engine)
  set_target_properties(stackfold-bake-fonts PROPERTIES OUTPUT_NAME bake_fonts SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  target_link_options(stackfold-bake-fonts PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sWASM_ASYNC_COMPILATION=0)  # node 20's fetch takes no file paths: the wasm is read at once
  add_custom_command(
    OUTPUT ${baked_fonts}.made
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${baked_fonts}
    COMMAND ${NODE_PROGRAM} ${CMAKE_BINARY_DIR}/tools/bake_fonts.js ${baked_fonts} ${web_fonts}/DejaVuSans.ttf
            ${web_fonts}/DejaVuSans-Bold.ttf
    COMMAND ${CMAKE_COMMAND} -E touch ${baked_fonts}.made
    DEPENDS stackfold-bake-fonts ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf
    COMMENT "Making the page's glyph atlases")
  set(baked_fonts_made ${baked_fonts}.made)
endif()
add_custom_target(web_fonts DEPENDS ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf ${baked_fonts_made})

add_executable(stackfold-web ${CMAKE_SOURCE_DIR}/apps/stackfold-web/main.cpp
               ${CMAKE_SOURCE_DIR}/apps/stackfold-web/GameProbe.cpp ${CMAKE_SOURCE_DIR}/apps/stackfold/Scenes.cpp)
target_link_libraries(stackfold-web PRIVATE game backends)
add_dependencies(stackfold-web web_fonts)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(stackfold-web PROPERTIES OUTPUT_NAME stackfold SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${STACKFOLD_WEB_OUT}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${web_fonts}/DejaVuSans.ttf;${baked_fonts_made};${web_assets}")
# The fonts go where the desktop finds the system's, so the font code is the same on both.
target_link_options(stackfold-web PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_stackfold_probe,_stackfold_web_fetch_done,_stackfold_web_storage_refused,_stackfold_web_audio_pull
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
if(STACKFOLD_WEB_BAKED_FONTS)
  target_link_options(stackfold-web PRIVATE "SHELL:--preload-file ${baked_fonts}@/baked-fonts")
endif()

# The yardstick of the page's start-up figures (bench/report.py): a page that only clears its
# WebGL2 canvas once, built with the same toolchain and optimisation as the game's.
add_executable(stackfold-bare-web ${CMAKE_SOURCE_DIR}/bench/bare_web.c)
set_target_properties(stackfold-bare-web PROPERTIES OUTPUT_NAME bare SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bare-page)
target_link_options(stackfold-bare-web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
configure_file(${CMAKE_SOURCE_DIR}/bench/bare_web.html ${CMAKE_BINARY_DIR}/bare-page/index.html COPYONLY)
