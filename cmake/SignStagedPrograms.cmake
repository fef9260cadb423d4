# Run by CPack once it has installed the files into its staging folder, before
# it packs them: signs the programs there. (CPack strips the programs while it
# installs them; signing them earlier, in the build tree, would not last.)
include(${CMAKE_CURRENT_LIST_DIR}/AuthenticodeSigning.cmake)

foreach(name IN LISTS CPACK_BOOMERUN_SIGNED_PROGRAMS)
    file(GLOB_RECURSE program LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name}")
    list(LENGTH program count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Not one ${name} to sign in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}: ${program}")
    endif()
    get_filename_component(description "${name}" NAME_WLE)
    boomerun_sign_files(DESCRIPTION "${description}" FILES "${program}")
endforeach()
if(NOT BOOMERUN_SIGNED)
    message(STATUS "Not signed: no code-signing certificate named in BOOMERUN_SIGN_CERT")
endif()
