# Goal clips (hockey --replay SESSION --clip OUT) are encoded with the
# system's video libraries (Debian: libavcodec-dev libavformat-dev
# libswscale-dev libswresample-dev, with libvpx and libx264 behind them).
# Without them the game builds all the same and --clip says what is missing.
set(HOCKEY_CLIP_SOURCES "${CMAKE_SOURCE_DIR}/src/app/ClipEncoder.cpp" "${CMAKE_SOURCE_DIR}/src/app/ClipSaver.cpp")
if(NOT EMSCRIPTEN)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(HOCKEY_AV QUIET IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
  endif()
endif()
if(HOCKEY_AV_FOUND)
  target_sources(hockey_app PRIVATE ${HOCKEY_CLIP_SOURCES})
  target_compile_definitions(hockey_app PUBLIC HOCKEY_HAS_CLIP)
  target_link_libraries(hockey_app PUBLIC PkgConfig::HOCKEY_AV)
  message(STATUS "Goal clips: encoded with libavcodec ${HOCKEY_AV_libavcodec_VERSION}")
elseif(NOT EMSCRIPTEN)
  message(STATUS "Goal clips (--clip) left out: libavcodec, libavformat, libswscale or libswresample not found "
                 "(apt-get install libavcodec-dev libavformat-dev libswscale-dev libswresample-dev)")
endif()
