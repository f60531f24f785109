# Goal clips (hockey --replay SESSION --clip OUT) are encoded with the
# system's video libraries (Debian: libavcodec-dev libavformat-dev
# libswscale-dev libswresample-dev, with libvpx and libx264 behind them).
# Without them the game builds all the same and --clip says what is missing.
# The encoder is a module of its own, loaded for a clip only: the game's
# start does not bind the video libraries and the hundred they bring.
if(NOT EMSCRIPTEN)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(HOCKEY_AV QUIET IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
  endif()
endif()
if(HOCKEY_AV_FOUND)
  include(GNUInstallDirs)
  add_library(hockey_clip MODULE src/app/VideoClipEncoder.cpp)
  target_compile_options(hockey_clip PRIVATE ${HOCKEY_WARNINGS})
  target_include_directories(hockey_clip PRIVATE src)
  target_link_libraries(hockey_clip PRIVATE PkgConfig::HOCKEY_AV)
  install(TARGETS hockey_clip LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/hockey)
  target_sources(hockey_app PRIVATE src/app/ClipEncoder.cpp src/app/ClipSaver.cpp)
  target_compile_definitions(hockey_app PUBLIC HOCKEY_HAS_CLIP)
  target_compile_definitions(hockey_app PRIVATE HOCKEY_CLIP_LIBDIR="${CMAKE_INSTALL_LIBDIR}/hockey")
  target_link_libraries(hockey_app PUBLIC ${CMAKE_DL_LIBS})
  add_dependencies(hockey_app hockey_clip)
  message(STATUS "Goal clips: encoded with libavcodec ${HOCKEY_AV_libavcodec_VERSION}")
elseif(NOT EMSCRIPTEN)
  message(STATUS "Goal clips (--clip) left out: libavcodec, libavformat, libswscale or libswresample not found "
                 "(apt-get install libavcodec-dev libavformat-dev libswscale-dev libswresample-dev)")
endif()
