# Run by CPack once it has installed the files into its staging folder, before
# it packs them: signs the programs there. (CPack strips the programs while it
# installs them; signing them earlier, in the build tree, would not last.)
# For the setup program, makensis signs the uninstaller it makes, before it
# packs it, through SignUninstaller.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSigning.cmake)

foreach(name IN LISTS CPACK_BOOMERUN_SIGNED_PROGRAMS)
    file(GLOB_RECURSE program LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name}")
    list(LENGTH program count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Not one ${name} to sign in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}: ${program}")
    endif()
    get_filename_component(description "${name}" NAME_WLE)
    boomerun_sign_files(DESCRIPTION "${description}" WORK_FOLDER "${CPACK_TOPLEVEL_DIRECTORY}" FILES "${program}")
endforeach()

if(NOT BOOMERUN_SIGNED)
    message(STATUS "Not signed: no code-signing certificate named in BOOMERUN_SIGN_CERT")
elseif(CPACK_GENERATOR STREQUAL "NSIS")
    # NSIS.template.in puts this line into the setup program's script.
    set(CPACK_BOOMERUN_SIGN_UNINSTALLER "!uninstfinalize '\"${CMAKE_COMMAND}\" -D \"UNINSTALLER=%1\" -D \"WORK_FOLDER=${CPACK_TOPLEVEL_DIRECTORY}\" -P \"${CMAKE_CURRENT_LIST_DIR}/SignUninstaller.cmake\"' = 0")
endif()
