# Run by CPack after it has made a package, before it copies it to the build
# folder: signs the setup program.
include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSigning.cmake)

if(CPACK_GENERATOR STREQUAL "NSIS")
    boomerun_sign_files(DESCRIPTION "${CPACK_NSIS_PACKAGE_NAME} setup" WORK_FOLDER "${CPACK_TOPLEVEL_DIRECTORY}"
                        FILES ${CPACK_PACKAGE_FILES})
endif()
