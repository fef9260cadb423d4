# The Debian package, made by CPack from an existing build tree:
#   cpack --config <build>/CPackConfig.cmake
# It holds the "desktop" component only: the two programs and their desktop
# entries, icons, metainfo, manual pages, copyright and changelog.

set(CPACK_PACKAGE_NAME boomerun)
set(CPACK_PACKAGE_VENDOR "The Boomerun developers")
set(CPACK_PACKAGE_CONTACT "${BOOMERUN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program relauncher with a test caller")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};desktop;/")
set(CPACK_STRIP_FILES ON)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BOOMERUN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above this as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Boomerun restarts programs. A program that wants to restart itself starts
Boomerun with its own path and closes; Boomerun shows a small window saying
that the program is restarting, waits a short pause, starts the program again
and ends. A faulty call stops it on an error panel and starts nothing.
.
Boomprobe, the test caller, composes a call to Boomerun value by value on a
form, shows it with its length, and makes it.")
# The library dependencies are read from the programs by dpkg-shlibdeps. Qt
# draws on an X11 desktop through its platform plugins, which Qt's own
# packages only recommend; on Wayland it needs qt6-wayland. libcups is loaded
# when a print first needs it, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcups2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
