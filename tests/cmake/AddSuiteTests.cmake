# Run by ctest, before the tests, whenever a test program is newer than the list made from it.
# Asks the program for its tests (--gtest_list_tests) and writes one ctest test per suite, which
# runs the whole suite in one process ("Suite.*"), except for the suites SPLIT matches, whose tests
# each get a test of their own ("Suite.Test"): the long ones, which share the cores better one by
# one. A process per test costs more than most of our tests do (the sanitizers' start and exit, the
# leak check), and a suite's tests may share what its SetUpTestSuite starts.
#
# Sets the list <LIST_VAR> of every test it added, for the property scripts included after it.
function(tide_add_suite_tests_impl)
    cmake_parse_arguments(ARG "" "EXE;WORKDIR;SPLIT;LIST_VAR;CTEST_FILE;TIMEOUT;SPLIT_TIMEOUT" "" ${ARGN})
    execute_process(
        COMMAND "${ARG_EXE}" --gtest_list_tests
        WORKING_DIRECTORY "${ARG_WORKDIR}"
        TIMEOUT 120
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(REPLACE "\n" "\n    " listing "${listing}${errors}")
        message(FATAL_ERROR "Error listing the tests of ${ARG_EXE} (exit ${result}):\n    ${listing}\n")
    endif()

    set(script "set(${ARG_LIST_VAR})\n")
    set(suite "")
    set(split FALSE)
    # Lines that hold a semicolon would be split by the list below; test names never hold one.
    string(REPLACE ";" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        # A parameterised test's line ends with its parameter: "  Name/0  # GetParam() = 4".
        string(REGEX REPLACE " +#.*$" "" line "${line}")
        if(line MATCHES "^  +([^ ].*)$")
            set(test "${CMAKE_MATCH_1}")
            if(suite STREQUAL "" OR test MATCHES "^DISABLED_")
                continue()
            endif()
            if(split)
                set(name "${suite}.${test}")
                string(APPEND script
                    "add_test([==[${name}]==] [==[${ARG_EXE}]==] [==[--gtest_filter=${name}]==])\n"
                    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKDIR}]==] "
                    "TIMEOUT ${ARG_SPLIT_TIMEOUT} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n"
                    "list(APPEND ${ARG_LIST_VAR} [==[${name}]==])\n")
            endif()
        elseif(line MATCHES "^([^ ].*)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            if(suite MATCHES "^DISABLED_")
                set(suite "")
            elseif(NOT ARG_SPLIT STREQUAL "" AND suite MATCHES "${ARG_SPLIT}")
                set(split TRUE)
            else()
                set(split FALSE)
                # A skipped test in a suite shows in its output; the suite passes or fails whole.
                set(name "${suite}.*")
                string(APPEND script
                    "add_test([==[${name}]==] [==[${ARG_EXE}]==] [==[--gtest_filter=${name}]==])\n"
                    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKDIR}]==] "
                    "TIMEOUT ${ARG_TIMEOUT})\n"
                    "list(APPEND ${ARG_LIST_VAR} [==[${name}]==])\n")
            endif()
        endif()
    endforeach()
    file(WRITE "${ARG_CTEST_FILE}" "${script}")
endfunction()
