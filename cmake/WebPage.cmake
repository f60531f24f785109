# The page's game: hockey.js, hockey.wasm and hockey.data (the assets and the
# fonts, preloaded into the virtual file system), beside the page's own files:
# index.html, the app manifest, its icons and the service worker that keeps
# them all for offline play (web/pack.mjs), each with a gzipped copy.
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(hockey ${WEB_SOURCES})
target_compile_options(hockey PRIVATE ${HOCKEY_WARNINGS})
target_link_libraries(hockey PRIVATE hockey_app)

# The fonts carry only the characters that platform/render/Font.cpp bakes,
# without hinting (the game rasterises them itself): a twentieth of their size.
find_program(HOCKEY_FONT_SUBSET pyftsubset REQUIRED)
set(web_fonts)
set(web_font_files)
foreach(font IN ITEMS DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(source /usr/share/fonts/truetype/dejavu/${font})
  set(cut "${CMAKE_BINARY_DIR}/web-fonts/${font}")
  add_custom_command(OUTPUT "${cut}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/web-fonts"
    COMMAND "${HOCKEY_FONT_SUBSET}" "${source}" --output-file=${cut} --no-hinting --drop-tables+=FFTM
      "--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2022,U+2026,U+2190-2193,U+2605-2606,U+2713"
    DEPENDS "${source}")
  list(APPEND web_font_files "${cut}")
  list(APPEND web_fonts "SHELL:--preload-file ${cut}@/assets/fonts/${font}")
endforeach()
add_custom_target(hockey_fonts DEPENDS ${web_font_files})
add_dependencies(hockey hockey_fonts)

set(web_out "${CMAKE_BINARY_DIR}/web")
# -Oz at the link lets the optimiser merge and shrink the whole program, and
# --converge runs it again until a round gains nothing (a few KB for a few
# seconds of link); the code was compiled for size already (MinSizeRel).
# The small allocator: a match allocates nothing per frame, so the larger
# one's speed buys nothing, while its size counts against the page.
target_link_options(hockey PRIVATE
  -Oz "-sBINARYEN_EXTRA_PASSES=--converge" -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMALLOC=emmalloc -lidbfs.js
  # The renderer uses WebGL 2 alone: the context starts without asking the
  # browser for each of its extensions, a tenth of a second on software GL.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/owner.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/share.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  ${web_fonts}
  -sEXPORTED_FUNCTIONS=_main,_hockey_probe,_hockey_start_sound -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # What SDL's browser audio calls in the page's script (a file: CMake would mangle their "$").
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_target_properties(hockey PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY "${web_out}"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/owner.js;${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/share.js;${CMAKE_SOURCE_DIR}/web/library-functions.json;${web_font_files};${web_assets}")

# The page's own files, then the offline file set over everything in the folder.
set(web_page_files index.html manifest.webmanifest)
set(web_page_outputs)
foreach(file IN LISTS web_page_files)
  add_custom_command(OUTPUT "${web_out}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${file}" "${web_out}/${file}"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}")
  list(APPEND web_page_outputs "${web_out}/${file}")
endforeach()
add_custom_command(OUTPUT "${web_out}/sw.js"
  COMMAND node "${CMAKE_SOURCE_DIR}/web/pack.mjs" "${web_out}"
  DEPENDS hockey ${web_page_outputs} "${CMAKE_SOURCE_DIR}/web/pack.mjs" "${CMAKE_SOURCE_DIR}/web/icon.mjs"
    "${CMAKE_SOURCE_DIR}/web/sw.js")
add_custom_target(hockey_page ALL DEPENDS "${web_out}/sw.js")
