# The engine layer's unit tests compiled to WebAssembly and run under node,
# so that the C++ both compilers accept stays the C++ the game is written in.
# The tests read and write the machine's files through node (NODERAWFS).
set(gtest_root /usr/src/googletest)
if(NOT EXISTS "${gtest_root}/googletest/src/gtest-all.cc")
  message(FATAL_ERROR "${gtest_root} holds no googletest sources: install libgtest-dev and libgmock-dev")
endif()
add_library(hockey_web_gtest STATIC "${gtest_root}/googletest/src/gtest-all.cc"
  "${gtest_root}/googlemock/src/gmock-all.cc" "${gtest_root}/googletest/src/gtest_main.cc")
target_include_directories(hockey_web_gtest SYSTEM PUBLIC "${gtest_root}/googletest/include" "${gtest_root}/googlemock/include")
target_include_directories(hockey_web_gtest PRIVATE "${gtest_root}/googletest" "${gtest_root}/googlemock")
set_target_properties(hockey_web_gtest PROPERTIES UNITY_BUILD OFF)

file(GLOB_RECURSE WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/platform/*.cpp)
# Node has no audio device, and SDL built for the browser has no threads to
# drive its stand-in: the mixer is tested in the page (web/browser.test.mjs).
list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX ".*/audio/SdlAudioTest\\.cpp$")
add_executable(hockey_platform_tests ${WEB_TEST_SOURCES})
target_compile_options(hockey_platform_tests PRIVATE ${HOCKEY_WARNINGS})
target_include_directories(hockey_platform_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_compile_definitions(hockey_platform_tests PRIVATE HOCKEY_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
  HOCKEY_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(hockey_platform_tests PRIVATE hockey_app hockey_web_gtest)
target_link_options(hockey_platform_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sUSE_SDL=0)
set_target_properties(hockey_platform_tests PROPERTIES SUFFIX .js)
