# The download for Windows users: a zip holding the two programs side by side
# (each a single file, Qt and the C++ runtime built in), the README and the
# licence. `cpack` in the Windows build tree makes
# Boomerun-<version>-windows-x64.zip.
install(TARGETS Boomerun Boomprobe RUNTIME DESTINATION . COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT desktop)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Boomerun)
set(CPACK_PACKAGE_VENDOR "The Boomerun developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Boomerun-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The programs only: the restart library's files are for developers.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL desktop)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
