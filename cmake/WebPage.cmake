# The web build's link of the game (included by CMakeLists.txt under Emscripten): the browser's host
# pieces from app/web, the assets and the font packed into the page's file system, and the page
# itself (index.html, the manifest, the service worker, the icons) copied beside the .js and .wasm.
file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
target_sources(tidewatch_app PRIVATE ${WEB_HOST_SOURCES})
target_include_directories(tidewatch_app PUBLIC ${CMAKE_SOURCE_DIR})

set(TIDEWATCH_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font packed into the page")
set(_web_dir ${CMAKE_SOURCE_DIR}/app/web)
# TIDEWATCH_WEB_EXCEPTIONS: how C++ exceptions unwind, the same for the game, its C++ libraries and
# Emscripten's libc++ (scripts/web-env.sh names it, scripts/web-build.sh passes it).
# -mtail-call: the timed sequences hand control from one coroutine to the next (symmetric
# transfer), which clang 14 compiles to WebAssembly tail calls.
set(TIDEWATCH_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "How C++ exceptions unwind in the web build")
set(_web_link_options
  ${TIDEWATCH_WEB_EXCEPTIONS}
  -mtail-call
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # What SDL2's web audio calls from its JavaScript (the ports build adds the same).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web_dir}/library-funcs.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TIDEWATCH_WEB_FONT}@${TIDEWATCH_WEB_FONT}")
target_link_options(tidewatch PRIVATE
  ${_web_link_options}
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']"
  "-sEXPORTED_FUNCTIONS=['_main','_tw_web_page_visibility','_tw_web_test_state','_tw_web_reset_frame_times']"
  "SHELL:--pre-js ${_web_dir}/page-pre.js")

# The same game for Node, whose WebAssembly engine is Chromium's, built only for `make web-numbers`:
# the headless run compiled to WebAssembly, frames one after another as natively, so its update
# times set the code's own cost beside the native build's, apart from the page's.
add_executable(tidewatch_node ${CMAKE_SOURCE_DIR}/app/main.cpp)
target_link_libraries(tidewatch_node PRIVATE tidewatch_app)
set_target_properties(tidewatch_node PROPERTIES EXCLUDE_FROM_ALL TRUE)
target_link_options(tidewatch_node PRIVATE ${_web_link_options} -sENVIRONMENT=node)
set_property(TARGET tidewatch APPEND PROPERTY LINK_DEPENDS ${_web_dir}/page-pre.js)
file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET tidewatch APPEND PROPERTY LINK_DEPENDS ${_web_assets})
set_property(TARGET tidewatch_node APPEND PROPERTY LINK_DEPENDS ${_web_assets})
