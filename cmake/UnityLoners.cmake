# In a unity build every file of a batch sees the file-local names of the
# files before it. These files' names clash with a neighbour's (a helper or a
# constant of the same name), so they compile on their own. A new clash shows
# as a redefinition or an ambiguous name in a Unity/unity_N_cxx.cxx: add the
# later file of the two here.
set(unity_loners
  src/app/SessionFile.cpp
  src/app/SessionRecorder.cpp
  src/app/StopSignals.cpp
  src/platform/audio/SdlAudio.cpp
  src/platform/render/GlProgram.cpp
  src/platform/store/PreferenceStore.cpp
  src/platform/store/StoreLeftover.cpp
  src/platform/store/StoreRows.cpp
  src/platform/ui/Animator.cpp
  tests/app/GameSoundsTest.cpp
  tests/fuzz/ChildRuns.cpp
  tests/game/StepsSurviveKillsTest.cpp
  tests/game/StepsSurvivePowerCutsTest.cpp
  tests/path/RadialWaypathTest.cpp
  tests/path/TangentialWaypathTest.cpp
  tests/platform/audio/MixerTest.cpp
  tests/platform/audio/SdlAudioTest.cpp
  tests/platform/render/TextLayoutTest.cpp
  tests/platform/services/FileAnalyticsTest.cpp
  tests/platform/store/PreferenceStoreTest.cpp
  tests/platform/store/StoreBatchTest.cpp
  tests/rink/PlayerTest.cpp
  tests/support/SqliteFileLayer.cpp
  tests/support/StepStories.cpp
  tests/ui/AnimatedUIPanelTest.cpp
  tests/ui/PointProgressBarTest.cpp
  tests/ui/ShootOutBoardTest.cpp
  tests/ui/WindowTurnedArrowTest.cpp)
list(TRANSFORM unity_loners PREPEND "${CMAKE_SOURCE_DIR}/")
# Source properties belong to the folder whose targets use the file.
set(unity_folders "${CMAKE_SOURCE_DIR}")
if(TARGET hockey_tests)
  list(APPEND unity_folders "${CMAKE_SOURCE_DIR}/tests")
endif()
set_source_files_properties(${unity_loners} DIRECTORY ${unity_folders} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
