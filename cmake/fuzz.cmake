# libFuzzer harnesses of the readers (fuzz/fuzz_NAME.cpp -> fuzz_NAME), built by the "fuzz"
# preset with clang: every object carries -fsanitize=fuzzer-no-link,address,undefined (set by the
# preset) and the harnesses link libFuzzer's main. `bash scripts/fuzz.sh` runs them on
# fuzz/corpus/NAME.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzzers need clang: cmake --preset fuzz")
endif()

# The readers live in the logic's layers; the harnesses link them (and with them the storage
# libraries), the host code page and the fakes the readers' callers need.
add_library(tessarin_fuzz_readers STATIC
            ${CMAKE_SOURCE_DIR}/tests/fakes/iconv_codepage.cpp ${CMAKE_SOURCE_DIR}/tests/fakes/fake_event_loop.cpp)
target_include_directories(tessarin_fuzz_readers PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tessarin_fuzz_readers PUBLIC tessarin_core tessarin_listtools tessarin_paste tessarin_templates
                      tessarin_language)

file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
add_custom_target(fuzzers)
foreach(src ${FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tessarin_fuzz_readers)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
endforeach()
