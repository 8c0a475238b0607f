# SPDX-FileCopyrightText: 2026 The Trevalon developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs after the test program is linked: lists its GoogleTest suites and writes one CTest test per suite.
# A process per suite rather than per case: starting the program (and under the sanitizers, an OpenGL
# context) costs more than most cases, and the cases of a suite share nothing that a fresh process would
# reset.
#
# Input variables: TEST_PROGRAM, OUTPUT_FILE, WORKING_DIRECTORY, the suite lists UNIT_SUITES, GL_SUITES,
# WINDOW_SUITES, E2E_SUITES, OWN_DISPLAY_SUITES (comma-separated), and TIMEOUTS, "Suite=seconds" pairs
# (comma-separated) for the suites that may need more than DEFAULT_TIMEOUT seconds, and FIXTURES,
# "Suite=fixture" pairs for the suites that need what another test makes first.

cmake_minimum_required(VERSION 3.16)

foreach(list UNIT_SUITES GL_SUITES WINDOW_SUITES E2E_SUITES OWN_DISPLAY_SUITES TIMEOUTS FIXTURES)
    string(REPLACE "," ";" ${list} "${${list}}")
endforeach()

execute_process(COMMAND "${TEST_PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# Suites are the unindented lines, "Name." possibly followed by a type comment.
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line ${lines})
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
        list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
    message(FATAL_ERROR "${TEST_PROGRAM} lists no test suite:\n${listing}")
endif()

# A suite in no list stops the build. The test program goes too, so that the next build links it again
# and asks again instead of keeping a program whose suites were never registered.
set(unlisted "")
foreach(suite ${suites})
    if(NOT suite IN_LIST UNIT_SUITES AND NOT suite IN_LIST GL_SUITES AND NOT suite IN_LIST WINDOW_SUITES
       AND NOT suite IN_LIST E2E_SUITES AND NOT suite IN_LIST OWN_DISPLAY_SUITES)
        list(APPEND unlisted "${suite}")
    endif()
endforeach()
if(unlisted)
    file(REMOVE "${TEST_PROGRAM}" "${OUTPUT_FILE}")
    string(REPLACE ";" ", " unlisted "${unlisted}")
    message(FATAL_ERROR "Test suites in no label list of tests/CMakeLists.txt: ${unlisted}. Add each to the "
                        "list that says what it needs (unit, gl, window, e2e or own display).")
endif()

# Labels say what a suite needs (see tests/CMakeLists.txt). The end-to-end suites are the longest and
# run one at a time under the display lock, so they are started first while the others fill the
# remaining slots.
set(script "")
foreach(suite ${suites})
    set(timeout ${DEFAULT_TIMEOUT})
    foreach(pair ${TIMEOUTS})
        if(pair MATCHES "^(.+)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL suite)
            set(timeout ${CMAKE_MATCH_2})
        endif()
    endforeach()
    set(properties "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] TIMEOUT ${timeout}")
    foreach(pair ${FIXTURES})
        if(pair MATCHES "^(.+)=(.+)$" AND CMAKE_MATCH_1 STREQUAL suite)
            string(APPEND properties " FIXTURES_REQUIRED [==[${CMAKE_MATCH_2}]==]")
        endif()
    endforeach()
    if(suite IN_LIST UNIT_SUITES)
        # Without a display: a unit suite that reached for OpenGL would fail here.
        string(APPEND properties " LABELS unit ENVIRONMENT DISPLAY=")
    elseif(suite IN_LIST GL_SUITES)
        string(APPEND properties " LABELS gl")
    elseif(suite IN_LIST WINDOW_SUITES)
        string(APPEND properties " LABELS gl RESOURCE_LOCK display-input")
    elseif(suite IN_LIST E2E_SUITES)
        string(APPEND properties " LABELS e2e RESOURCE_LOCK display-input COST 1000")
    else()
        string(APPEND properties " LABELS e2e COST 1000")
    endif()
    string(APPEND script
           "add_test([==[${suite}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
endforeach()
file(WRITE "${OUTPUT_FILE}" "${script}")
