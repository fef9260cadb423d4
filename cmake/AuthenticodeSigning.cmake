# Authenticode signatures for the Windows downloads, made with osslsigncode
# when a code-signing certificate is named in the environment:
#   BOOMERUN_SIGN_CERT           the certificate with its private key, a PKCS#12 file
#   BOOMERUN_SIGN_PASSWORD       the password of that file
#   BOOMERUN_SIGN_TIMESTAMP_URL  an RFC 3161 time-stamping server (optional); a
#                                time stamp keeps a signature valid after the
#                                certificate expires
# Included by the scripts that CPack, and makensis for the uninstaller, run.
#
# boomerun_sign_files(DESCRIPTION <text> WORK_FOLDER <folder> FILES <file>...)
#   Signs each file in place, with the description Windows shows for it,
#   using a private folder inside WORK_FOLDER for the time it takes. Sets
#   BOOMERUN_SIGNED to false when no certificate is named, and signs nothing.

function(boomerun_sign_files)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "DESCRIPTION;WORK_FOLDER" "FILES")
    if("$ENV{BOOMERUN_SIGN_CERT}" STREQUAL "")
        set(BOOMERUN_SIGNED FALSE PARENT_SCOPE)
        return()
    endif()
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    set(timestamp "")
    if(NOT "$ENV{BOOMERUN_SIGN_TIMESTAMP_URL}" STREQUAL "")
        set(timestamp -ts "$ENV{BOOMERUN_SIGN_TIMESTAMP_URL}")
    endif()

    # The password reaches osslsigncode in a file that only we can read, in a
    # folder that only we can enter, removed right after: on its command line
    # every user of the machine could read it.
    set(private "${ARG_WORK_FOLDER}/signing")
    file(REMOVE_RECURSE "${private}")
    file(MAKE_DIRECTORY "${private}")
    file(CHMOD "${private}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(password_file "${private}/password")
    file(TOUCH "${password_file}")
    file(CHMOD "${password_file}" PERMISSIONS OWNER_READ OWNER_WRITE)
    file(WRITE "${password_file}" "$ENV{BOOMERUN_SIGN_PASSWORD}")

    set(failure "")
    foreach(file IN LISTS ARG_FILES)
        execute_process(
            COMMAND "${OSSLSIGNCODE}" sign -pkcs12 "$ENV{BOOMERUN_SIGN_CERT}" -readpass "${password_file}"
                    -h sha256 -n "${ARG_DESCRIPTION}" ${timestamp} -in "${file}" -out "${file}.signed"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            set(failure "Signing ${file} failed:\n${output}")
            file(REMOVE "${file}.signed")
            break()
        endif()
        file(RENAME "${file}.signed" "${file}")
    endforeach()
    file(REMOVE_RECURSE "${private}")
    if(failure)
        message(FATAL_ERROR "${failure}")
    endif()
    set(BOOMERUN_SIGNED TRUE PARENT_SCOPE)
endfunction()
