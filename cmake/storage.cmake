# Storage libraries of the portable logic: SQLite (list databases), libgcrypt (entry encryption),
# zlib and expat (spreadsheet import). Host: Debian's packages. Windows: everything linked
# statically; SQLite and expat compiled from sources that scripts/fetch-deps.sh fetches (pinned,
# checksummed) into TESSARIN_DEPS_DIR.
add_library(tessarin_storage_deps INTERFACE)

if(WIN32)
  set(TESSARIN_DEPS_DIR ${CMAKE_BINARY_DIR}/deps CACHE PATH "fetched sources of SQLite and expat")
  if(NOT EXISTS ${TESSARIN_DEPS_DIR}/sqlite/sqlite3.c OR NOT EXISTS ${TESSARIN_DEPS_DIR}/expat/lib/xmlparse.c)
    execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fetch-deps.sh ${TESSARIN_DEPS_DIR} RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      message(FATAL_ERROR "scripts/fetch-deps.sh could not fetch SQLite and expat")
    endif()
  endif()

  # Third-party C code: built as its authors ship it, without our warning flags.
  add_library(tessarin_sqlite STATIC ${TESSARIN_DEPS_DIR}/sqlite/sqlite3.c)
  target_include_directories(tessarin_sqlite SYSTEM PUBLIC ${TESSARIN_DEPS_DIR}/sqlite)
  target_compile_definitions(tessarin_sqlite PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                             SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED SQLITE_WIN32_MALLOC)
  # -O2, as SQLite's own makefiles and the distributions (the host's libsqlite3) build it: this one
  # file is the longest step of the Windows build, and the release's -O3 makes it a fifth longer.
  target_compile_options(tessarin_sqlite PRIVATE -w -O2)

  set(EXPAT_LIB ${TESSARIN_DEPS_DIR}/expat/lib)
  add_library(tessarin_expat STATIC ${EXPAT_LIB}/xmlparse.c ${EXPAT_LIB}/xmlrole.c ${EXPAT_LIB}/xmltok.c)
  target_include_directories(tessarin_expat SYSTEM PUBLIC ${EXPAT_LIB})
  target_compile_definitions(tessarin_expat PUBLIC XML_STATIC)
  target_compile_options(tessarin_expat PRIVATE -w)
  set_target_properties(tessarin_expat PROPERTIES UNITY_BUILD OFF)

  set(MINGW_LIB ${CMAKE_FIND_ROOT_PATH}/lib)
  target_link_libraries(tessarin_storage_deps INTERFACE tessarin_sqlite tessarin_expat
                        ${MINGW_LIB}/libgcrypt.a ${MINGW_LIB}/libgpg-error.a ${MINGW_LIB}/libz.a ws2_32)
else()
  find_package(SQLite3 REQUIRED)
  find_package(EXPAT REQUIRED)
  find_package(ZLIB REQUIRED)
  find_library(GCRYPT_LIBRARY gcrypt REQUIRED)
  find_library(GPG_ERROR_LIBRARY gpg-error REQUIRED)
  target_link_libraries(tessarin_storage_deps INTERFACE SQLite::SQLite3 EXPAT::EXPAT ZLIB::ZLIB
                        ${GCRYPT_LIBRARY} ${GPG_ERROR_LIBRARY})
endif()

target_link_libraries(tessarin_base PUBLIC tessarin_storage_deps)

if(WIN32)
  # The empty list database that saving starts from, made by a host-built generator with the
  # program's own table definition.
  add_custom_command(
    OUTPUT ${APPFOLDER}/kongsujuku.db
    COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/make_list_template.cpp
            ${CMAKE_SOURCE_DIR}/src/base/sqlite.cpp -lsqlite3 -o ${CMAKE_BINARY_DIR}/make_list_template
    COMMAND ${CMAKE_BINARY_DIR}/make_list_template ${APPFOLDER}/kongsujuku.db
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_list_template.cpp ${CMAKE_SOURCE_DIR}/src/core/list_database_schema.h
            ${CMAKE_SOURCE_DIR}/src/base/sqlite.cpp ${CMAKE_SOURCE_DIR}/src/base/sqlite.h
    COMMENT "Making the empty list database")
  add_custom_target(list_template ALL DEPENDS ${APPFOLDER}/kongsujuku.db)
  add_dependencies(tessarin list_template)

  # The template database the program ships with: the table and a small example tree.
  set(TEMPLATE_DB "${APPFOLDER}/分类模板data/分类模板.db")
  add_custom_command(
    OUTPUT ${TEMPLATE_DB}
    COMMAND ${HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools/make_template_db.cpp
            ${CMAKE_SOURCE_DIR}/src/base/sqlite.cpp -lsqlite3 -o ${CMAKE_BINARY_DIR}/make_template_db
    COMMAND ${CMAKE_BINARY_DIR}/make_template_db ${TEMPLATE_DB}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_template_db.cpp ${CMAKE_SOURCE_DIR}/src/templates/template_schema.h
            ${CMAKE_SOURCE_DIR}/src/base/sqlite.cpp ${CMAKE_SOURCE_DIR}/src/base/sqlite.h
    COMMENT "Making the template database")
  add_custom_target(template_database ALL DEPENDS ${TEMPLATE_DB})
  add_dependencies(tessarin template_database)
endif()
