# brevanton_module(<name> [DEPS <targets>...] [LIBS <system libs>...]
#                   [TEST_LIBS <targets>...] [PCH <headers>...] [FUZZED])
#
# Builds the folder's *.cpp (tests/ and any *_main.cpp excluded) into a static
# library named <name>, and tests/*.cpp into <name>_tests, registered with
# CTest.  A folder without sources yet becomes an interface library so the
# dependency chain stays in place. PCH names headers to precompile for the
# library and its tests (brevanton_precompile); FUZZED marks a library a fuzz
# target links, compiled with the fuzzers' coverage feedback.
# GCC 12 reports -Wrestrict on ordinary std::string concatenation once the
# optimiser inlines it (a known false positive), so that one stays a warning
# source we switch off rather than code around throughout. Clang has no such
# warning and rejects the switch under -Werror.
set(BREVANTON_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND BREVANTON_WARNINGS -Wno-restrict)
endif()

# The test programs are large and linked often; Debian's mold links them in
# a fraction of the time, where it is installed.
find_program(BREVANTON_MOLD ld.mold)

# How CTest runs a folder's test program. A sanitized program takes about a
# third of a second of processor time only to start and to check for leaks at
# its end, which for some two thousand tests run one by one was half of the
# tests' time on two cores. So by default the program runs in shards: GoogleTest
# deals its tests out round the shards (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX),
# every test runs once, in a process it shares with the others of its shard.
# BREVANTON_TESTS_ONE_BY_ONE registers each test by its name instead, for
# picking tests with ctest -R.
option(BREVANTON_TESTS_ONE_BY_ONE "Register every test with CTest by its name, a process each" OFF)
# About this many tests in a shard; the count is read off the test macros at
# configure time, and a stale count only changes the shards' sizes, never
# which tests run.
set(BREVANTON_TESTS_PER_SHARD 20)
# A shard holds several of the longest tests at worst. A test that hangs is
# named and ended by the test programs' own watch after the time one test has
# (tests/TestWatch.h, set by scripts/test.sh), well before this.
set(BREVANTON_SHARD_TIMEOUT 1800)

function(brevanton_register_tests program test_sources)
  if(BREVANTON_TESTS_ONE_BY_ONE)
    # A busy machine can take longer than the default 5 s to start a
    # sanitized test program only to list its tests.
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    return()
  endif()
  set(count 0)
  foreach(src ${test_sources})
    file(STRINGS ${src} macros REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH macros n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  math(EXPR shards "(${count} + ${BREVANTON_TESTS_PER_SHARD} - 1) / ${BREVANTON_TESTS_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${program}/${i} COMMAND ${program} --gtest_brief=1)
    set_tests_properties(${program}/${i} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}"
      TIMEOUT ${BREVANTON_SHARD_TIMEOUT})
  endforeach()
endfunction()

# The headers nearly every file of the project opens, parsed once per target
# into a precompiled header rather than once per file: the standard library's
# common ones, and a folder's own heavy headers (PCH). That is clang's, the
# sanitized build's: gcc 12 reports false -Wstringop-overflow warnings in the
# standard library's inlined code once it comes from a precompiled header,
# so gcc takes only GoogleTest's headers, for the test programs, as it did.
# A compiler cache (ccache) cannot reuse compiles that take a precompiled
# header, so behind one every file parses its headers itself; a file must
# still include what it uses, which such a build checks.
set(BREVANTON_PCH_STD <algorithm> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
    <string> <string_view> <unordered_map> <utility> <vector>)

# brevanton_precompile(<target> [TEST] <the folder's headers>...)
function(brevanton_precompile target)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    return()
  endif()
  set(headers)
  if(P_TEST)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND headers ${BREVANTON_PCH_STD} ${P_UNPARSED_ARGUMENTS})
  endif()
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

function(brevanton_module name)
  cmake_parse_arguments(M "FUZZED" "" "DEPS;LIBS;TEST_LIBS;PCH" ${ARGN})
  # The folder's headers are named from the project's root, as includes name them.
  list(TRANSFORM M_PCH PREPEND ${PROJECT_SOURCE_DIR}/ REGEX "^[^<]")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${BREVANTON_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
    brevanton_precompile(${name} ${M_PCH})
    # The fuzz targets' coverage feedback, for the libraries they link.
    if(BREVANTON_FUZZ AND M_FUZZED)
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS} ${M_LIBS})
  endif()

  if(BREVANTON_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      add_executable(${name}_tests ${tests})
      target_compile_options(${name}_tests PRIVATE ${BREVANTON_WARNINGS})
      # Every test file opens with GoogleTest's headers.
      brevanton_precompile(${name}_tests TEST ${M_PCH})
      if(BREVANTON_MOLD)
        target_link_options(${name}_tests PRIVATE -fuse-ld=mold)
      endif()
      target_link_libraries(${name}_tests PRIVATE ${name} ${M_TEST_LIBS} brevanton_test_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        BREVANTON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        BREVANTON_BINARY_DIR="${PROJECT_BINARY_DIR}")
      brevanton_register_tests(${name}_tests "${tests}")
    endif()
  endif()
endfunction()
