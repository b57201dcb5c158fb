# The web build's link of the game (included by CMakeLists.txt under Emscripten): the browser's host
# pieces from app/web, the assets and the font packed into the page's file system, and the page
# itself (index.html, the manifest, the service worker, the icons) copied beside the .js and .wasm.
file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
target_sources(tidewatch_app PRIVATE ${WEB_HOST_SOURCES})
target_include_directories(tidewatch_app PUBLIC ${CMAKE_SOURCE_DIR})

set(TIDEWATCH_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font packed into the page")
set(_web_dir ${CMAKE_SOURCE_DIR}/app/web)
target_link_options(tidewatch PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sSTACK_SIZE=1048576
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_tw_web_page_visibility','_tw_web_test_state','_tw_web_reset_frame_times']"
  --pre-js ${_web_dir}/page-pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --preload-file ${TIDEWATCH_WEB_FONT}@${TIDEWATCH_WEB_FONT})
set_property(TARGET tidewatch APPEND PROPERTY LINK_DEPENDS ${_web_dir}/page-pre.js)
file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tidewatch APPEND PROPERTY LINK_DEPENDS ${_web_assets})
