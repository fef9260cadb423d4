# boomerun_windows_manifest(<target>)
#
# Gives a Windows executable the application manifest all of ours carry
# (WindowsProgram.manifest: the Windows versions, asInvoker, UTF-8 as the
# process's code page). Does nothing on other systems.
function(boomerun_windows_manifest target)
    if(NOT WIN32)
        return()
    endif()
    set(manifest ${PROJECT_SOURCE_DIR}/cmake/WindowsProgram.manifest)
    set(resource ${PROJECT_BINARY_DIR}/WindowsProgramManifest.rc)
    # 1 is the manifest a program is started with, 24 the manifest type.
    file(CONFIGURE OUTPUT ${resource} CONTENT "1 24 \"${manifest}\"\n")
    set_property(SOURCE ${resource} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${manifest})
    target_sources(${target} PRIVATE ${resource})
endfunction()

# boomerun_windows_program(<target> DESCRIPTION <text>)
#
# Makes the target a Windows GUI program (no console window) carrying its
# icon, drawn from the committed PNG images of the same name, a version
# resource and the manifest. Does nothing on other systems. The icon's path is
# the target's BOOMERUN_WINDOWS_ICON property (the setup program shows it).
function(boomerun_windows_program target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION" "")
    if(NOT WIN32)
        return()
    endif()
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)

    find_program(ICOTOOL icotool REQUIRED)
    set(images ${PROJECT_SOURCE_DIR}/packaging/icons/png)
    set(small_images "")
    foreach(size 16 24 32 48 64 128)
        list(APPEND small_images ${images}/${size}/${target}.png)
    endforeach()
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    # The largest image stays a PNG inside the icon, as Windows' own do.
    add_custom_command(OUTPUT ${icon}
        COMMAND ${ICOTOOL} --create --output=${icon} ${small_images} --raw=${images}/256/${target}.png
        DEPENDS ${small_images} ${images}/256/${target}.png
        COMMENT "Drawing ${target}.ico"
        VERBATIM)

    set(BOOMERUN_RESOURCE_ICON ${icon})
    set(BOOMERUN_RESOURCE_NAME ${target})
    set(BOOMERUN_RESOURCE_DESCRIPTION "${ARG_DESCRIPTION}")
    set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/WindowsProgram.rc.in ${resource} @ONLY)
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${icon})
    target_sources(${target} PRIVATE ${resource})
    set_target_properties(${target} PROPERTIES BOOMERUN_WINDOWS_ICON ${icon})
    boomerun_windows_manifest(${target})
endfunction()
