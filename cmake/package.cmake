# What the release holds: the program's folder as the build lays it out (generated sounds and
# icons, the files of assets/AppFolder, tessarin.exe), without anything a run of the program
# added to build/windows/AppFolder. `cmake --install build/windows --prefix DIR` writes it;
# scripts/package.sh makes the zip and the installer from it.
install(CODE "execute_process(COMMAND \"${CMAKE_BINARY_DIR}/make_assets\" \"\${CMAKE_INSTALL_PREFIX}\" \"${CMAKE_SOURCE_DIR}/assets\" COMMAND_ERROR_IS_FATAL ANY)")
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/AppFolder/ DESTINATION .)
install(TARGETS tessarin RUNTIME DESTINATION .)
# The offline dictionary made from CC-CEDICT (its licence and attribution: 帮助\汉英词典说明.txt).
install(FILES "${APPFOLDER}/汉英词典.dat" DESTINATION .)
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DAPPFOLDER=\${CMAKE_INSTALL_PREFIX}\" -P \"${CMAKE_SOURCE_DIR}/cmake/check_appfolder.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
