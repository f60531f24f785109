# The page's game: hockey.js, hockey.wasm and hockey.data (the assets and the
# fonts, preloaded into the virtual file system), beside the page's own files.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(hockey ${WEB_SOURCES})
target_compile_options(hockey PRIVATE ${HOCKEY_WARNINGS})
target_link_libraries(hockey PRIVATE hockey_app)

set(web_fonts /usr/share/fonts/truetype/dejavu)
set(web_out "${CMAKE_BINARY_DIR}/web")
target_link_options(hockey PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
  -sEXPORTED_FUNCTIONS=_main,_hockey_probe -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_target_properties(hockey PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY "${web_out}"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${web_assets}")
add_custom_command(OUTPUT "${web_out}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${web_out}/index.html"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_target(hockey_page ALL DEPENDS "${web_out}/index.html")
