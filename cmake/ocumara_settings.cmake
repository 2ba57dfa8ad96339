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
    target_compile_options(ocumara_settings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endif()

# ocumara_add_test(<area>.<unit> SOURCES ... [LIBS ...] LABELS unit|db|cli|ui [NEEDS_SERVER])
function(ocumara_add_test name)
    cmake_parse_arguments(ARG "NEEDS_SERVER" "" "SOURCES;LIBS;LABELS" ${ARGN})
    string(REPLACE "." "_" target "test_${name}")
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ocumara_settings Qt6::Test ${ARG_LIBS})
    # Where tests find the repository's files (golden cases, support scripts, shipped files).
    target_compile_definitions(${target} PRIVATE OCUMARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    add_test(NAME ${name} COMMAND ${target})
    set(env "QT_QPA_PLATFORM=offscreen")
    if(ARG_NEEDS_SERVER)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED mariadb)
        list(APPEND env "OCUMARA_TEST_SERVER=${OCUMARA_TEST_SERVER_FILE}")
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
