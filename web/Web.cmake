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
add_custom_target(web_fonts DEPENDS ${web_fonts}/DejaVuSans.ttf ${web_fonts}/DejaVuSans-Bold.ttf)

add_executable(stackfold-web ${CMAKE_SOURCE_DIR}/apps/stackfold-web/main.cpp
               ${CMAKE_SOURCE_DIR}/apps/stackfold-web/GameProbe.cpp ${CMAKE_SOURCE_DIR}/apps/stackfold/Scenes.cpp)
target_link_libraries(stackfold-web PRIVATE game backends)
add_dependencies(stackfold-web web_fonts)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_target_properties(stackfold-web PROPERTIES OUTPUT_NAME stackfold SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${STACKFOLD_WEB_OUT}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${web_fonts}/DejaVuSans.ttf;${web_assets}")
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
