# Run by makensis on the uninstaller it has just made, before it packs it into
# the setup program (see SignStagedPrograms.cmake):
#   cmake -D UNINSTALLER=<file> -D WORK_FOLDER=<folder> -P SignUninstaller.cmake
include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSigning.cmake)

boomerun_sign_files(DESCRIPTION "Boomerun uninstaller" WORK_FOLDER "${WORK_FOLDER}" FILES "${UNINSTALLER}")
