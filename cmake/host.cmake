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
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

if(TESSARIN_BENCH)
  find_package(benchmark QUIET)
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

# Tests that check files shipped in assets/ find them through the source folder.
target_compile_definitions(unit_tests PRIVATE TESSARIN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
