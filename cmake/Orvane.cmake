# Small helpers so every folder's CMakeLists stays one or two lines.
include_guard(GLOBAL)

# -Wrestrict: GCC 12 reports false positives on std::string concatenation at -O3.
set(ORVANE_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND ORVANE_WARNINGS -Wno-restrict)
endif()
if(ORVANE_FUZZ)
    # The fuzz build uses clang, whose warnings differ from the g++ set CI holds to -Werror.
    set(ORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
endif()

# One static library per source folder:
# orvane_library(NAME <name> [DIR <dir>] [DEPS ...] [EXCLUDE <file.cpp> ...])
function(orvane_library)
    cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS;EXCLUDE" ${ARGN})
    if(NOT ARG_DIR)
        set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${ARG_DIR}/${excluded})
    endforeach()
    add_library(orvane_${ARG_NAME} STATIC ${sources})
    target_include_directories(orvane_${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(orvane_${ARG_NAME} PRIVATE ${ORVANE_WARNINGS})
    target_link_libraries(orvane_${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# One test program per tests/ folder, its cases discovered by ctest.
# orvane_tests(NAME name DEPS ... [TIMEOUT seconds]): TIMEOUT for programs whose run time grows
# with the machine's load (they start the real program many times), over the preset's default.
function(orvane_tests)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(test_${ARG_NAME} ${sources})
    # The cases and fixtures themselves at -O1 in the optimised build: the game libraries they
    # test keep -O3, -O1 still runs the flow analysis behind -Wmaybe-uninitialized, and the test
    # programs compile in about a fifth less time (they were a third of the build).
    target_compile_options(test_${ARG_NAME} PRIVATE ${ORVANE_WARNINGS} $<$<CONFIG:Release>:-O1>)
    target_include_directories(test_${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${ARG_NAME} PRIVATE ${ARG_DEPS} orvane_testsupport GTest::gmock_main)
    set(timeout_property "")
    if(ARG_TIMEOUT)
        set(timeout_property TIMEOUT ${ARG_TIMEOUT})
    endif()
    gtest_discover_tests(test_${ARG_NAME} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "ORVANE_CONTENT=${PROJECT_SOURCE_DIR}/content"
                   ${timeout_property})
endfunction()

# One benchmark program per bench/*.cpp file.
function(orvane_benchmark NAME)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(bench_${NAME} ${CMAKE_CURRENT_SOURCE_DIR}/${NAME}.cpp)
    target_compile_options(bench_${NAME} PRIVATE ${ORVANE_WARNINGS})
    target_include_directories(bench_${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
    target_link_libraries(bench_${NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
endfunction()
