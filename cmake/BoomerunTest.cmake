# boomerun_add_test: one test program, built and registered in one call.
#
#   boomerun_add_test(<target>
#       SOURCES <file>...
#       [LIBRARIES <target>...]
#       [GTEST | QTTEST]      GTEST (the default): GoogleTest, each test registered on its own;
#                             QTTEST: a Qt Test program with its own main, registered as one test
#       [WIDGETS]             makes windows: links Qt and runs on the offscreen platform;
#                             a GoogleTest program gets the window tests' main
#       [RECORDER]            starts the recorder: RECORDER_PATH names it
#       [SCREENSHOTS]         saves screenshots: SCREENSHOT_DIR names their folder
#       [DEFINITIONS <NAME=value>...]
#       [DEPENDS <target>...] built before the test runs (programs it starts)
#       [TIMEOUT <seconds>])
#
# Every test runs in BOOMERUN_TEST_ENVIRONMENT (boomerun_set_test_properties
# gives it to tests registered otherwise), so that what a test measures does
# not depend on the desktop the machine happens to have.

# The fonts every test measures with: a font configuration of the tests' own
# that sees only the font files the scripts install (fonts-dejavu-core), linked
# into a folder of its own, whatever else shares their system folder. The
# product itself uses the system's configuration. A second family can be
# tried by adding its files and naming it, e.g.
#   -DBOOMERUN_TEST_SANS="Nimbus Sans"
#   -DBOOMERUN_TEST_FONT_FILES="<the DejaVu files>;/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf;..."
set(BOOMERUN_TEST_FONT_FILES
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
    CACHE STRING "The font files the tests see")
set(BOOMERUN_TEST_SANS "DejaVu Sans" CACHE STRING "The tests' sans-serif family")
set(BOOMERUN_TEST_SERIF "DejaVu Serif" CACHE STRING "The tests' serif family")
set(BOOMERUN_TEST_MONOSPACE "DejaVu Sans Mono" CACHE STRING "The tests' monospace family")

function(boomerun_write_test_fonts folder)
    file(REMOVE_RECURSE "${folder}/fonts")
    file(MAKE_DIRECTORY "${folder}/fonts")
    foreach(font IN LISTS BOOMERUN_TEST_FONT_FILES)
        if(NOT EXISTS "${font}")
            message(FATAL_ERROR "The tests' font ${font} is missing; scripts/install-deps.sh installs it")
        endif()
        get_filename_component(name "${font}" NAME)
        file(CREATE_LINK "${font}" "${folder}/fonts/${name}" SYMBOLIC)
    endforeach()
    set(BOOMERUN_TEST_FONT_FOLDER "${folder}/fonts" PARENT_SCOPE)
    set(BOOMERUN_TEST_FONT_FOLDER "${folder}/fonts")
    set(BOOMERUN_TEST_FONT_CACHE "${folder}/font-cache")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/test-fonts.conf.in "${folder}/fonts.conf" @ONLY)
endfunction()

# The environment of every test: a session bus address that leads nowhere, so
# that no Qt program autolaunches a bus (and leaves it running); the test fonts;
# no platform theme, style or icon theme from the desktop; no accessibility bus.
set(BOOMERUN_TEST_ENVIRONMENT_DIR "${CMAKE_BINARY_DIR}/test-environment")
file(MAKE_DIRECTORY "${BOOMERUN_TEST_ENVIRONMENT_DIR}/data")
set(BOOMERUN_TEST_ENVIRONMENT
    "DBUS_SESSION_BUS_ADDRESS=unix:path=${BOOMERUN_TEST_ENVIRONMENT_DIR}/no-session-bus"
    # Icon themes are looked for in the XDG data folders: an empty one has none.
    "XDG_DATA_DIRS=${BOOMERUN_TEST_ENVIRONMENT_DIR}/data"
    "XDG_DATA_HOME=${BOOMERUN_TEST_ENVIRONMENT_DIR}/data"
    # Boomerun's run record goes here, never into the home of whoever runs the tests.
    "XDG_STATE_HOME=${BOOMERUN_TEST_ENVIRONMENT_DIR}/state")
boomerun_write_test_fonts("${BOOMERUN_TEST_ENVIRONMENT_DIR}")
if(WIN32 AND CMAKE_CROSSCOMPILING)
    # Under Wine, Qt's variables reach the program only with Wine's prefix.
    # The offscreen platform draws with the fonts of the folder it is given
    # (the tests' own, reached through drive Z:); Qt Test's output goes to
    # the terminal rather than to the debugger.
    list(APPEND BOOMERUN_TEST_ENVIRONMENT
        "WINEQT_QPA_FONTDIR=Z:${BOOMERUN_TEST_FONT_FOLDER}"
        "WINEQT_FORCE_STDERR_LOGGING=1")
elseif(NOT WIN32)
    list(APPEND BOOMERUN_TEST_ENVIRONMENT "FONTCONFIG_FILE=${BOOMERUN_TEST_ENVIRONMENT_DIR}/fonts.conf")
endif()
set(BOOMERUN_TEST_ENVIRONMENT_MODIFICATION
    "QT_QPA_PLATFORMTHEME=unset:"
    "QT_STYLE_OVERRIDE=unset:"
    "XDG_CURRENT_DESKTOP=unset:"
    "DESKTOP_SESSION=unset:"
    "AT_SPI_BUS_ADDRESS=unset:"
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=unset:")

# Gives the test environment, the given extra entries and the time limit to
# a test registered with add_test (TEST) or to the tests gtest_discover_tests
# finds when ctest runs (DISCOVERED_LIST, the list variable it fills).
#   boomerun_set_test_properties(TEST <name> | DISCOVERED_LIST <variable>
#       TIMEOUT <seconds> [ENVIRONMENT <NAME=value>...])
function(boomerun_set_test_properties)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TEST;DISCOVERED_LIST;TIMEOUT" "ENVIRONMENT")
    set(environment ${BOOMERUN_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
    set(modification ${BOOMERUN_TEST_ENVIRONMENT_MODIFICATION})
    if(ARG_TEST)
        set_tests_properties(${ARG_TEST} PROPERTIES
            ENVIRONMENT "${environment}"
            ENVIRONMENT_MODIFICATION "${modification}"
            TIMEOUT ${ARG_TIMEOUT})
    else()
        # Read by ctest after the discovered tests are defined; list values
        # cannot pass through gtest_discover_tests' PROPERTIES.
        set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_DISCOVERED_LIST}_properties.cmake")
        file(GENERATE OUTPUT "${include_file}" CONTENT
"if(${ARG_DISCOVERED_LIST})
    set_tests_properties(\${${ARG_DISCOVERED_LIST}} PROPERTIES
        ENVIRONMENT [==[${environment}]==]
        ENVIRONMENT_MODIFICATION [==[${modification}]==]
        TIMEOUT ${ARG_TIMEOUT})
endif()
")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
    endif()
endfunction()

function(boomerun_add_test target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG
        "GTEST;QTTEST;WIDGETS;RECORDER;SCREENSHOTS"
        "TIMEOUT"
        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "boomerun_add_test(${target}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(ARG_GTEST AND ARG_QTTEST)
        message(FATAL_ERROR "boomerun_add_test(${target}): GTEST or QTTEST, not both")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT ${BOOMERUN_TEST_TIMEOUT})
    endif()

    if(ARG_WIDGETS OR ARG_QTTEST)
        qt_add_executable(${target} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE qt_conventions)
        if(NOT QT6_IS_SHARED_LIBS_BUILD)
            # A static Qt holds only the plugins a program names.
            qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        endif()
    else()
        add_executable(${target} ${ARG_SOURCES})
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} test_support project_warnings)
    if(ARG_QTTEST)
        target_link_libraries(${target} PRIVATE Qt6::Test)
    elseif(ARG_WIDGETS)
        target_link_libraries(${target} PRIVATE widget_test_support)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()

    if(ARG_RECORDER)
        if(WIN32 AND CMAKE_CROSSCOMPILING)
            # Under Wine the build tree is reached through drive Z:.
            target_compile_definitions(${target} PRIVATE RECORDER_PATH="Z:$<TARGET_FILE:recorder>")
        else()
            target_compile_definitions(${target} PRIVATE RECORDER_PATH="$<TARGET_FILE:recorder>")
        endif()
        add_dependencies(${target} recorder)
    endif()
    if(ARG_SCREENSHOTS)
        target_compile_definitions(${target} PRIVATE SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
    endif()
    if(ARG_DEFINITIONS)
        target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
    endif()
    if(ARG_DEPENDS)
        add_dependencies(${target} ${ARG_DEPENDS})
    endif()

    set(environment "")
    if(ARG_WIDGETS OR ARG_QTTEST)
        list(APPEND environment QT_QPA_PLATFORM=offscreen)
        if(WIN32 AND CMAKE_CROSSCOMPILING)
            # Wine hands Qt's variables to the program only with its prefix.
            list(APPEND environment WINEQT_QPA_PLATFORM=offscreen)
        endif()
    endif()

    if(ARG_QTTEST)
        add_test(NAME ${target} COMMAND ${target})
        boomerun_set_test_properties(TEST ${target} TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT ${environment})
    else()
        # Listing the tests of a program started under Wine takes its time.
        gtest_discover_tests(${target}
            DISCOVERY_MODE ${BOOMERUN_TEST_DISCOVERY}
            DISCOVERY_TIMEOUT 60
            TEST_LIST ${target}_TESTS)
        boomerun_set_test_properties(DISCOVERED_LIST ${target}_TESTS
            TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT ${environment})
    endif()
endfunction()
