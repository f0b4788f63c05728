# Read by CTest: asks a test program for its cases and makes each a test.
function(add_test_cases prefix program launch)
    set(listing ${program}.cases)
    if(${program} IS_NEWER_THAN ${listing})
        execute_process(COMMAND ${launch} --limit 60 ${program} --list-test-cases
                        OUTPUT_VARIABLE text ERROR_VARIABLE text RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT text MATCHES "=====\r?\n(.+)\n=+\r?\n\\[doctest\\] unskipped")
            message(FATAL_ERROR "${program} does not list its cases:\n${text}")
        endif()
        string(REGEX REPLACE "[][;\r]" "" names "${CMAKE_MATCH_1}")
        file(WRITE ${listing} "${names}")
    endif()

    file(STRINGS ${listing} names ENCODING UTF-8)
    set(number 0)
    foreach(name IN LISTS names)
        math(EXPR number "${number} + 1")
        add_test("${prefix}/${name}" ${launch} --limit 180 ${program} --first=${number} --last=${number})
        # A process can end early with status 0, so the closing line decides.
        set_tests_properties("${prefix}/${name}" PROPERTIES
            PASS_REGULAR_EXPRESSION "Status: SUCCESS"
            FAIL_REGULAR_EXPRESSION "launch: ")
    endforeach()
endfunction()
