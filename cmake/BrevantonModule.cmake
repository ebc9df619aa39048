# brevanton_module(<name> [DEPS <targets>...] [LIBS <system libs>...])
#
# Builds the folder's *.cpp (tests/ and any *_main.cpp excluded) into a static
# library named <name>, and tests/*.cpp into <name>_tests, registered with
# CTest.  A folder without sources yet becomes an interface library so the
# dependency chain stays in place.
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

function(brevanton_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${BREVANTON_WARNINGS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS} ${M_LIBS})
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
      # Every test file opens with GoogleTest's headers: parsed once per
      # program rather than once per file. A compiler cache (ccache) cannot
      # reuse compiles that take a precompiled header, so behind one the
      # headers are parsed as before.
      if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
        target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
      endif()
      if(BREVANTON_MOLD)
        target_link_options(${name}_tests PRIVATE -fuse-ld=mold)
      endif()
      target_link_libraries(${name}_tests PRIVATE ${name} ${M_TEST_LIBS} GTest::gtest_main GTest::gmock)
      target_compile_definitions(${name}_tests PRIVATE
        BREVANTON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        BREVANTON_BINARY_DIR="${PROJECT_BINARY_DIR}")
      # A busy machine can take longer than the default 5 s to start a
      # sanitized test program only to list its tests.
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
  endif()
endfunction()
