# The Debian packages, made by CPack from an existing build tree:
#   cpack --config <build>/CPackConfig.cmake
# boomerun holds the "desktop" component: the two programs and their desktop
# entries, icons, metainfo, manual pages, copyright and changelog.
# boomerun-dev holds the "development" component: the restart library's
# public headers, static library, CMake package, pkg-config file and manual
# page, for programs that restart themselves through the installed Boomerun.

set(CPACK_PACKAGE_NAME boomerun)
set(CPACK_PACKAGE_VENDOR "The Boomerun developers")
set(CPACK_PACKAGE_CONTACT "${BOOMERUN_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program relauncher with a test caller")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_COMPONENTS_ALL desktop development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
# Directories as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE boomerun)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME boomerun)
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
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "qt6-qpa-plugins, libcups2")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME boomerun-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# What it builds finds this Boomerun in /usr/bin; the library is static, so
# it needs no shared library of its own.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "boomerun (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "restart library for programs that restart through Boomerun
The restart library lets a program restart itself, or another program,
through Boomerun: it composes Boomerun's call line, checks everything that
would make the restart fail while the program still runs, and only then
starts Boomerun.
.
This package holds its C and C++ headers, the static library, a CMake
package (find_package(Boomerun), target Boomerun::boomerun_restart), a
pkg-config file (boomerun_restart) and the manual page boomerun_restart(3).")

include(CPack)
