# libFuzzer harnesses of the readers (fuzz/fuzz_NAME.cpp -> fuzz_NAME), built by the "fuzz"
# preset with clang: every object carries -fsanitize=fuzzer-no-link,address,undefined (set by the
# preset) and the harnesses link libFuzzer's main. `bash scripts/fuzz.sh` runs them on
# fuzz/corpus/NAME.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzzers need clang: cmake --preset fuzz")
endif()

# The readers live in base/, core/ and language/ (the dictionary's table): the harnesses link those files and what they call, not the
# whole layers, so that this build compiles no more than the fuzzers run. A reader that comes to
# call into another file shows as an undefined reference here: add that file.
set(FUZZ_READER_SOURCES
    base/files.cpp base/text.cpp base/utf8_validate.cpp
    core/clip_package.cpp core/clipboard_session.cpp core/entry_file.cpp core/history_store.cpp core/list_loader.cpp
    core/settings_file.cpp core/settings_table.cpp core/shared_text.cpp
    language/dictionary_format.cpp language/dictionary_lookup.cpp language/dictionary_table.cpp)
list(TRANSFORM FUZZ_READER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
add_library(tessarin_fuzz_readers STATIC ${FUZZ_READER_SOURCES}
            ${CMAKE_SOURCE_DIR}/tests/fakes/iconv_codepage.cpp ${CMAKE_SOURCE_DIR}/tests/fakes/fake_event_loop.cpp)
target_include_directories(tessarin_fuzz_readers PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(tessarin_fuzz_readers PUBLIC tessarin_platform tessarin_storage_deps)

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
