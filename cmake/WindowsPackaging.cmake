# The downloads for Windows users, made by `cpack` in the Windows build tree:
#   Boomerun-<version>-windows-x64.zip        the two programs side by side (each
#       a single file, Qt and the C++ runtime built in), the README and the
#       licence;
#   Boomerun-<version>-windows-x64-setup.exe  a setup program (NSIS, from
#       cmake/NSIS.template.in) that installs the same files.
# Both hold the "desktop" component only: the restart library's files are for
# developers. With a code-signing certificate named in the environment
# (cmake/AuthenticodeSigning.cmake), the programs are signed before they are
# packed, and the setup program once it is made.
install(TARGETS Boomerun Boomprobe RUNTIME DESTINATION . COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . COMPONENT desktop)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Boomerun)
set(CPACK_PACKAGE_VENDOR "The Boomerun developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};desktop;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsPackageGenerators.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SignStagedPrograms.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/SignSetupProgram.cmake)
set(CPACK_BOOMERUN_SIGNED_PROGRAMS Boomerun.exe Boomprobe.exe)

# The setup program. One folder and one registry key whatever the version, so
# that a new version installs over an older one and Apps & features lists one
# entry.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Boomerun)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Boomerun)
set(CPACK_NSIS_PACKAGE_NAME Boomerun)
set(CPACK_NSIS_DISPLAY_NAME Boomerun)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
get_target_property(boomerun_icon Boomerun BOOMERUN_WINDOWS_ICON)
set(CPACK_NSIS_MUI_ICON ${boomerun_icon})
set(CPACK_NSIS_MUI_UNIICON ${boomerun_icon})
set(CPACK_NSIS_INSTALLED_ICON_NAME Boomerun.exe)
# Boomerun is started by programs, not people: only Boomprobe is on the Start
# menu. Programs find Boomerun through the "App Paths" entry of its name.
set(CPACK_BOOMERUN_START_MENU_PROGRAM Boomprobe)
set(CPACK_BOOMERUN_APP_PATHS_PROGRAM Boomerun.exe)
include(CPack)
