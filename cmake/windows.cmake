# Windows build: tessarin.exe, its AppFolder, and the Win32-side tests run under Wine.
enable_language(RC)
set(WIN_DEFS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
set(STATIC_RT -static -static-libgcc -static-libstdc++)
target_compile_definitions(tessarin_platform INTERFACE ${WIN_DEFS})
target_link_options(tessarin_platform INTERFACE ${STATIC_RT})

set(WIN_LIBS user32 gdi32 comctl32 comdlg32 shell32 ole32 oleaut32 uuid winmm shlwapi advapi32 crypt32 sapi winhttp ws2_32 wtsapi32)

# The Win32 layer minus its entry point, shared by the program and the Windows-side tests.
file(GLOB_RECURSE WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/win32/*.cpp)
list(FILTER WIN32_SOURCES EXCLUDE REGEX ".*/winmain\\.cpp$")
add_library(tessarin_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(tessarin_win32 PUBLIC tessarin_logic ${WIN_LIBS})
tessarin_warnings(tessarin_win32)
# The windows' files name their classes, styles and control ids alike (ClassName, Style, OkId):
# with the preset's unity build, the Win32 layer still compiles file by file.
set_target_properties(tessarin_win32 PROPERTIES UNITY_BUILD OFF)
# Window procedures and GetProcAddress results are cast between function types by design.
target_compile_options(tessarin_win32 PRIVATE -Wno-cast-function-type)

set(APPFOLDER ${CMAKE_BINARY_DIR}/AppFolder)
add_executable(tessarin WIN32 ${CMAKE_SOURCE_DIR}/src/win32/winmain.cpp ${CMAKE_SOURCE_DIR}/src/win32/tessarin.rc)
target_link_libraries(tessarin PRIVATE tessarin_win32)
tessarin_warnings(tessarin)
target_link_options(tessarin PRIVATE -municode)
set_target_properties(tessarin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${APPFOLDER})

# AppFolder contents made by the project itself: sound cues, icons and the introduction from a
# small host-built generator, the static files from assets/; then the files a fresh install needs
# are checked.
set(HOST_CXX g++ CACHE STRING "host C++ compiler for the build-time generators")
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/AppFolder/* ${CMAKE_SOURCE_DIR}/assets/texts/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/appfolder.stamp
  COMMAND ${HOST_CXX} -std=c++20 -O1 ${CMAKE_SOURCE_DIR}/tools/make_assets.cpp -o ${CMAKE_BINARY_DIR}/make_assets
  COMMAND ${CMAKE_BINARY_DIR}/make_assets ${APPFOLDER} ${CMAKE_SOURCE_DIR}/assets
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets/AppFolder ${APPFOLDER}
  COMMAND ${CMAKE_COMMAND} -DAPPFOLDER=${APPFOLDER} -P ${CMAKE_SOURCE_DIR}/cmake/check_appfolder.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/appfolder.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_assets.cpp ${ASSET_FILES}
  COMMENT "Laying out AppFolder")
add_custom_target(appfolder ALL DEPENDS ${CMAKE_BINARY_DIR}/appfolder.stamp ${ASSET_FILES})
add_dependencies(tessarin appfolder)

# The offline dictionary beside the program.
include(${CMAKE_SOURCE_DIR}/cmake/dictionary.cmake)
add_dependencies(tessarin dictionary_table)

# GoogleTest built from the Debian sources for the cross target.
set(GTEST_SRC /usr/src/googletest)
add_library(win_gtest STATIC ${GTEST_SRC}/googletest/src/gtest-all.cc ${GTEST_SRC}/googlemock/src/gmock-all.cc)
target_include_directories(win_gtest PUBLIC ${GTEST_SRC}/googletest/include ${GTEST_SRC}/googlemock/include
                           PRIVATE ${GTEST_SRC}/googletest ${GTEST_SRC}/googlemock)
target_link_options(win_gtest PUBLIC ${STATIC_RT})
set_target_properties(win_gtest PROPERTIES UNITY_BUILD OFF)
# The tests' own code needs no speed: the test framework, the tests and their helper programs compile
# at -O1 (the program's code they drive keeps the release's flags).
set(WIN_TEST_OPT -O1)
target_compile_options(win_gtest PRIVATE ${WIN_TEST_OPT})

# Small helper programs the Windows tests drive (each tests/win/helpers/NAME.cpp -> NAME.exe).
file(GLOB HELPER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/helpers/*.cpp)
set(HELPER_TARGETS)
foreach(src ${HELPER_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_compile_definitions(${name} PRIVATE ${WIN_DEFS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${WIN_LIBS})
  target_link_options(${name} PRIVATE ${STATIC_RT} -municode)
  target_compile_options(${name} PRIVATE ${WIN_TEST_OPT})
  tessarin_warnings(${name})
  list(APPEND HELPER_TARGETS ${name})
endforeach()

file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
add_executable(win_tests ${WIN_TEST_SOURCES})
target_link_libraries(win_tests PRIVATE tessarin_win32 win_gtest)
tessarin_warnings(win_tests)
target_compile_options(win_tests PRIVATE -Wno-cast-function-type ${WIN_TEST_OPT})
target_include_directories(win_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# With the preset's unity build: test files whose file-local helpers share a name with another
# file's (utf8, textOf, pump, besideTests, ask, the fixture HostedWindow) compile alone.
foreach(file translator_program_test.cpp text_window_test.cpp clipboard_test.cpp template_window_test.cpp
        activation_window_test.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/win/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
if(HELPER_TARGETS)
  add_dependencies(win_tests ${HELPER_TARGETS} tessarin)
endif()

# Figures programs of the real program under Wine (bench/wine_figures.sh runs them): they drive
# tessarin.exe from outside, as the Windows tests do.
file(GLOB WIN_FIGURES_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/win/*.cpp)
foreach(src ${WIN_FIGURES_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tessarin_win32)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/win ${CMAKE_SOURCE_DIR}/tests)
  target_link_options(${name} PRIVATE -municode)
  tessarin_warnings(${name})
  add_dependencies(${name} tessarin ${HELPER_TARGETS})
endforeach()
