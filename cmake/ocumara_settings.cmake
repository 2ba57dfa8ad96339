# SPDX-License-Identifier: GPL-3.0-or-later
# Compile settings shared by every Ocumara target.
add_library(ocumara_settings INTERFACE)
target_compile_features(ocumara_settings INTERFACE cxx_std_20)
target_compile_definitions(ocumara_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(ocumara_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
        # A switch over an enum that leaves a value out fails: Backend, DataSetId, ... gain a value only
        # where every switch has been given its case.
        -Werror=switch)
endif()

# Paths the tests are given at build time, as the programs under test see them: a Windows build run
# under Wine reads the machine's files through its drive Z:. Qt Test's plain log goes to the
# debugger's channel when a Windows test has no console, as under Wine; its TAP log always goes to
# standard output, where ctest shows it. Qt's offscreen platform on Windows reads fonts from one
# folder: the Windows program's own (the reports' Thai face), as the program itself adds them;
# Wine has no Thai font.
set(OCUMARA_TARGET_ROOT "")
set(OCUMARA_TEST_ARGUMENTS "")
set(OCUMARA_TEST_FONT_DIR "")
if(OCUMARA_CROSS_WINDOWS)
    set(OCUMARA_TARGET_ROOT "Z:")
    set(OCUMARA_TEST_ARGUMENTS -o -,tap)
    set(OCUMARA_TEST_FONT_DIR "${OCUMARA_TARGET_ROOT}${PROJECT_BINARY_DIR}/app/fonts")
endif()

# ocumara_add_test(<area>.<unit> SOURCES ... [LIBS ...] LABELS unit|db|cli|ui [NEEDS_SERVER])
function(ocumara_add_test name)
    cmake_parse_arguments(ARG "NEEDS_SERVER" "" "SOURCES;LIBS;LABELS" ${ARGN})
    string(REPLACE "." "_" target "test_${name}")
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ocumara_settings Qt6::Test ${ARG_LIBS})
    # Where tests find the repository's files (golden cases, support scripts, shipped files).
    target_compile_definitions(${target} PRIVATE OCUMARA_SOURCE_DIR="${OCUMARA_TARGET_ROOT}${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${target} ${OCUMARA_TEST_ARGUMENTS})
    set(env "QT_QPA_PLATFORM=offscreen")
    # What the program remembers for its user (folders, measured links) goes to the build tree, not
    # to the home folder of whoever runs the suites; under Wine it is the prefix's own user folder.
    if(NOT OCUMARA_CROSS_WINDOWS)
        list(APPEND env "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/tests/user-config")
    endif()
    if(OCUMARA_TEST_FONT_DIR)
        list(APPEND env "QT_QPA_FONTDIR=${OCUMARA_TEST_FONT_DIR}")
        # Thai line breaking as the installed program has it (thai.dll is on the run's DLL path).
        list(APPEND env "LIBTHAI_DICTDIR=${OCUMARA_TARGET_ROOT}${OCUMARA_WIN_PREFIX}/share/libthai")
    endif()
    set(fixtures)
    if(ARG_NEEDS_SERVER)
        # The db and cli suites run again against each server of the server matrix (tests/), but
        # for db.connection, whose cases check the private server's own set-up (tis620 columns, a
        # strict global sql_mode), and db.hostileserver, whose server is a fake one.
        if(("db" IN_LIST ARG_LABELS OR "cli" IN_LIST ARG_LABELS)
            AND NOT name STREQUAL "db.connection" AND NOT name STREQUAL "db.hostileserver")
            set_property(GLOBAL APPEND PROPERTY OCUMARA_MATRIX_TESTS ${name})
        endif()
        list(APPEND fixtures mariadb)
        list(APPEND env "OCUMARA_TEST_SERVER=${OCUMARA_TARGET_ROOT}${OCUMARA_TEST_SERVER_FILE}")
    endif()
    # Under Wine the Linux readers of written files are reached through the host helper.
    if(OCUMARA_HOST_HELPER_FILE)
        list(APPEND fixtures host)
        list(APPEND env "OCUMARA_HOST_HELPER=${OCUMARA_TARGET_ROOT}${OCUMARA_HOST_HELPER_FILE}")
    endif()
    if(fixtures)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${env}" TIMEOUT 300)
    # Under Wine the window suites that wait on database work now and then miss a wake-up when
    # several run side by side; one at a time they do not.
    if(OCUMARA_CROSS_WINDOWS AND "ui" IN_LIST ARG_LABELS)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()
