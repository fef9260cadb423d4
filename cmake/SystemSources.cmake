# boomerun_system_sources(<target> <file>...): gives the target windows/<file>
# on Windows and posix/<file> elsewhere, for what a folder does differently on
# each system.
function(boomerun_system_sources target)
    set(files ${ARGN})
    if(WIN32)
        list(TRANSFORM files PREPEND windows/)
    else()
        list(TRANSFORM files PREPEND posix/)
    endif()
    target_sources(${target} PRIVATE ${files})
endfunction()
