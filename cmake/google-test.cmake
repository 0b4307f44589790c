# How every test program's GoogleTest cases become CTest tests, in the native and the cross build.
#
# The cases are listed when CTest runs, not after each link: listing starts the program, and a
# start under the sanitizers or the emulator on a busy machine can take longer than any bound
# that suits a build step. The listing's bound only catches a program that hangs; a program that
# cannot be listed stops ctest with "Error running test executable", which
# scripts/count-ctest.sh reports by name.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
include(GoogleTest)

set(FOTIVELA_GTEST_LISTING_BOUND 600 CACHE STRING
    "Seconds a test program may take to list its cases when ctest starts")

# Parameterised cases carry names of their own; their values stay out of the CTest names.
function(gtest_discover_tests target)
    _gtest_discover_tests(${target} ${ARGN} NO_PRETTY_VALUES
                          DISCOVERY_TIMEOUT ${FOTIVELA_GTEST_LISTING_BOUND})
endfunction()
