# Read by CPack for each of its generators: what differs between the zip and
# the setup program. The names follow the version being packed.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME Boomerun-${CPACK_PACKAGE_VERSION}-windows-x64-setup)
else()
    set(CPACK_PACKAGE_FILE_NAME Boomerun-${CPACK_PACKAGE_VERSION}-windows-x64)
    # The zip unpacks into a folder of its own.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
