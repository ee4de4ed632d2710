# Host build: the portable logic with GoogleTest unit tests against fakes, and benchmarks.
if(TESSARIN_SANITIZE)
  set(SAN -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(tessarin_platform INTERFACE ${SAN})
  target_link_options(tessarin_platform INTERFACE ${SAN})
endif()

find_package(GTest REQUIRED)
find_package(Threads REQUIRED)
enable_testing()

file(GLOB FAKE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fakes/*.cpp)
add_library(tessarin_fakes STATIC ${FAKE_SOURCES})
target_include_directories(tessarin_fakes PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tessarin_fakes PUBLIC tessarin_logic)
tessarin_warnings(tessarin_fakes)

file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_SOURCES})
target_link_libraries(unit_tests PRIVATE tessarin_fakes GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
tessarin_warnings(unit_tests)
# With the preset's unity build: test files whose file-local helpers share a name with another
# file's (writeList, utf16Block, hex, splitLines) compile alone.
foreach(file encryption_test.cpp history_views_test.cpp package_bounds_test.cpp start_files_test.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/unit/${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
# One test process per test file, running that file's suites: a process under ASan costs about a
# second to start and end (its shadow memory, the leak check at exit), so one per test (over 500)
# spent more time there than in the tests. `ctest -R history_store` runs a file's tests; a single
# test runs with `build/host/unit_tests --gtest_filter=Suite.Name`. A last process runs whatever
# test no file's list names, so that none is skipped.
set(NAMED_SUITES)
foreach(src ${UNIT_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  file(STRINGS ${src} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
  set(filter)
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z0-9_]+)")
      # Value-parameterized and typed suites run as Prefix/Suite.Name and Suite/N.Name.
      list(APPEND filter "${CMAKE_MATCH_1}.*" "*/${CMAKE_MATCH_1}.*" "${CMAKE_MATCH_1}/*")
    endif()
  endforeach()
  if(NOT filter)
    continue()
  endif()
  list(REMOVE_DUPLICATES filter)
  list(APPEND NAMED_SUITES ${filter})
  list(JOIN filter ":" filter)
  add_test(NAME unit.${name} COMMAND unit_tests --gtest_filter=${filter})
  # A file whose tests all went missing fails rather than passing empty.
  set_tests_properties(unit.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
endforeach()
list(JOIN NAMED_SUITES ":" NAMED_SUITES)
add_test(NAME unit.others COMMAND unit_tests --gtest_filter=-${NAMED_SUITES})

# Debian's Google Benchmark is built without NDEBUG (it says "Library was built as DEBUG" at every
# run); the release preset builds its own from Debian's source, with the preset's flags.
option(TESSARIN_BENCHMARK_FROM_SOURCE "Build Google Benchmark from Debian's source instead of linking Debian's library" OFF)
if(TESSARIN_BENCH AND TESSARIN_BENCHMARK_FROM_SOURCE)
  set(TESSARIN_BENCHMARK_DIR ${CMAKE_BINARY_DIR}/deps/benchmark)
  if(NOT EXISTS ${TESSARIN_BENCHMARK_DIR}/CMakeLists.txt)
    execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-deps.sh ${CMAKE_BINARY_DIR}/deps benchmark
                    RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "scripts/fetch-deps.sh could not fetch Google Benchmark")
    endif()
  endif()
  set(BENCHMARK_ENABLE_TESTING OFF CACHE BOOL "" FORCE)
  set(BENCHMARK_ENABLE_GTEST_TESTS OFF CACHE BOOL "" FORCE)
  set(BENCHMARK_ENABLE_INSTALL OFF CACHE BOOL "" FORCE)
  set(BENCHMARK_ENABLE_WERROR OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TESSARIN_BENCHMARK_DIR} ${CMAKE_BINARY_DIR}/benchmark EXCLUDE_FROM_ALL SYSTEM)
  set(benchmark_FOUND TRUE)
elseif(TESSARIN_BENCH)
  find_package(benchmark QUIET)
endif()
if(TESSARIN_BENCH)
  if(benchmark_FOUND)
    file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
    if(BENCH_SOURCES)
      add_executable(benchmarks ${BENCH_SOURCES})
      target_link_libraries(benchmarks PRIVATE tessarin_fakes benchmark::benchmark benchmark::benchmark_main)
      tessarin_warnings(benchmarks)
      # The offline dictionary's benchmarks run on the table made from the real data.
      include(${CMAKE_SOURCE_DIR}/cmake/dictionary.cmake)
      add_dependencies(benchmarks dictionary_table)
      target_compile_definitions(benchmarks PRIVATE TESSARIN_DICTIONARY_TABLE="${DICTIONARY_TABLE}"
                                 TESSARIN_DICTIONARY_SOURCE="${DICTIONARY_SOURCE}")
    endif()
  endif()
endif()

# Tests that check files shipped in assets/ find them through the source folder, and run the
# AppFolder generator to check what it makes.
add_executable(make_assets ${CMAKE_SOURCE_DIR}/tools/make_assets.cpp)
add_dependencies(unit_tests make_assets)
target_compile_definitions(unit_tests PRIVATE TESSARIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                           TESSARIN_MAKE_ASSETS="$<TARGET_FILE:make_assets>")
