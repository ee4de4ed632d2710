# The offline dictionary's table "汉英词典.dat", made when the build runs from CC-CEDICT (fetched by
# scripts/fetch-deps.sh, pinned and checksummed) by tools/make_dictionary.cpp, built for the
# machine that builds. Windows: into AppFolder, beside the program. Host: into the build folder,
# for the benchmarks.
set(HOST_CXX g++ CACHE STRING "host C++ compiler for the build-time generators")
set(TESSARIN_CEDICT_DIR ${CMAKE_BINARY_DIR}/deps CACHE PATH "where CC-CEDICT is fetched to")
set(DICTIONARY_SOURCE ${TESSARIN_CEDICT_DIR}/cedict/cedict_ts.u8)
if(WIN32)
  set(DICTIONARY_TABLE "${APPFOLDER}/汉英词典.dat")
else()
  set(DICTIONARY_TABLE "${CMAKE_BINARY_DIR}/dictionary/汉英词典.dat")
endif()
set(DICTIONARY_TOOL_SOURCES
    ${CMAKE_SOURCE_DIR}/tools/make_dictionary.cpp ${CMAKE_SOURCE_DIR}/src/language/dictionary_builder.cpp
    ${CMAKE_SOURCE_DIR}/src/language/dictionary_format.cpp ${CMAKE_SOURCE_DIR}/src/base/text.cpp
    ${CMAKE_SOURCE_DIR}/src/base/utf8_validate.cpp ${CMAKE_SOURCE_DIR}/src/base/files.cpp)
# Fetched once, when it is missing (as SQLite and expat are).
add_custom_command(
  OUTPUT ${DICTIONARY_SOURCE}
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-deps.sh ${TESSARIN_CEDICT_DIR} cedict
  COMMENT "Fetching CC-CEDICT")
get_filename_component(DICTIONARY_FOLDER "${DICTIONARY_TABLE}" DIRECTORY)
add_custom_command(
  OUTPUT ${DICTIONARY_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${DICTIONARY_FOLDER}"
  COMMAND ${HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src ${DICTIONARY_TOOL_SOURCES}
          -o ${CMAKE_BINARY_DIR}/make_dictionary
  COMMAND ${CMAKE_BINARY_DIR}/make_dictionary ${DICTIONARY_SOURCE} ${DICTIONARY_TABLE}
  DEPENDS ${DICTIONARY_SOURCE} ${DICTIONARY_TOOL_SOURCES} ${CMAKE_SOURCE_DIR}/src/language/dictionary_builder.h
          ${CMAKE_SOURCE_DIR}/src/language/dictionary_format.h
  COMMENT "Making the offline dictionary's table from CC-CEDICT")
add_custom_target(dictionary_table ALL DEPENDS ${DICTIONARY_TABLE})
