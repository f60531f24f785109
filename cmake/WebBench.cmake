# The game's update over a recorded session, without drawing, built for the
# browser as the page is (bench/update, scripts/web.sh bench): its own
# hockey_update_bench.js, .wasm and .data (the assets), beside a page that
# runs it (web/bench.html). Built only when asked for.
set(web_bench_out "${CMAKE_BINARY_DIR}/web-bench")
add_executable(hockey_update_bench EXCLUDE_FROM_ALL bench/update/ReplayUpdate.cpp)
target_compile_options(hockey_update_bench PRIVATE ${HOCKEY_WARNINGS})
target_link_libraries(hockey_update_bench PRIVATE hockey_app)
# The page's optimisation and allocator, so the update is the page's update.
target_link_options(hockey_update_bench PRIVATE
  -Oz -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMALLOC=emmalloc -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set_target_properties(hockey_update_bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY "${web_bench_out}")
add_custom_command(TARGET hockey_update_bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/bench.html" "${web_bench_out}/index.html")
