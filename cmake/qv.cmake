# Helpers shared by every folder's CMakeLists.txt.
#
# qv_library(NAME SOURCES... [DEPS libs...])
#   One library target per folder. Every library is recorded in the global
#   property QV_LIBRARIES so that the probe tool can link all of them.
#   With QV_LIBRARY_UNITY_BATCH N > 0 its sources compile in unity batches of
#   at most N (qv_unity_groups), sources with a file-local name in common
#   never in one batch.
# qv_tests(NAME SOURCES... [DEPS libs...] [NO_UNITY files...])
#   A GoogleTest executable registered with CTest. Test files are compiled in
#   unity batches of QV_TEST_UNITY_BATCH files: most of a test file's compile
#   time went into the GoogleTest/GoogleMock headers and their templates,
#   which a batch compiles once. Files with a local name in common go to
#   different batches (qv_unity_groups); a test file that cannot share a
#   batch for another reason (two headers that may not meet) is listed
#   after NO_UNITY and compiled on its own.
#   QV_TEST_COMPILE_OPTIONS are added to the test sources' options only (the
#   test command compiles them at -O0: most of their compile time is the
#   optimiser's work on the test macros, while the code under test keeps its
#   build's optimisation).
#   With QV_TEST_SHARD_SIZE 0 every test is its own CTest entry; with N > 0
#   the executable's tests are split into GoogleTest shards of about N tests,
#   one CTest entry each (named NAME_shard_I): every test still runs, in far
#   fewer process starts, which is most of a small test's time under the
#   sanitizers.

set(QV_LIBRARY_UNITY_BATCH 0 CACHE STRING "Library sources compiled together in one unity batch (0: each on its own)")
# The file-local names of every source (tools/unity_keys.py, with the clashes
# cmake/unity_exclusions.txt records that the scan does not see): sources
# that define the same local name never share a batch, where they would
# clash or quietly overload each other. The scan runs at every configure.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/unity_exclusions.txt ${CMAKE_SOURCE_DIR}/tools/unity_keys.py)
execute_process(COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/unity_keys.py ${CMAKE_SOURCE_DIR}
                        ${CMAKE_BINARY_DIR}/unity_keys.cmake
                RESULT_VARIABLE qv_unity_keys_status)
if(NOT qv_unity_keys_status EQUAL 0)
  message(FATAL_ERROR "tools/unity_keys.py failed (${qv_unity_keys_status})")
endif()
include(${CMAKE_BINARY_DIR}/unity_keys.cmake)

# Puts the sources of a target into unity batches of at most size sources:
# each source, in order, into the first batch with room that holds none of
# its local names. Sources marked SKIP_UNITY_BUILD_INCLUSION stay alone.
function(qv_unity_groups name size)
  set(count 0)
  foreach(source ${ARGN})
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    string(REGEX REPLACE "[^A-Za-z0-9_]" "_" ident "${rel}")
    set(keys "${QVUK_${ident}}")
    set(chosen -1)
    set(g 0)
    while(g LESS count)
      if(size_${g} LESS size)
        set(clash FALSE)
        foreach(key IN LISTS keys)
          if(key IN_LIST keys_${g})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${g})
          break()
        endif()
      endif()
      math(EXPR g "${g} + 1")
    endwhile()
    if(chosen EQUAL -1)
      set(chosen ${count})
      set(size_${chosen} 0)
      set(keys_${chosen} "")
      math(EXPR count "${count} + 1")
    endif()
    list(APPEND keys_${chosen} ${keys})
    math(EXPR size_${chosen} "${size_${chosen}} + 1")
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${name}_${chosen}")
  endforeach()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Compiles a library's or a program's sources in unity batches of
# QV_LIBRARY_UNITY_BATCH (qv_unity_groups).
function(qv_unity_batches name)
  if(QV_LIBRARY_UNITY_BATCH GREATER 0)
    # Most of a source's compile time is spent in the headers it shares with
    # its neighbours; a batch reads them once.
    qv_unity_groups(${name} ${QV_LIBRARY_UNITY_BATCH} ${ARGN})
  endif()
endfunction()

# The standard headers most sources include, compiled once into a
# precompiled header that the libraries, the probe and the benchmark programs
# share (they are compiled with the same options). A unity batch used to
# parse some 45,000 lines of them for its few thousand lines of our own: the
# libraries' objects take about a sixth less CPU time with it.
set(QV_STD_PCH_SOURCE ${CMAKE_BINARY_DIR}/qv_std_pch.cpp)
if(NOT EXISTS ${QV_STD_PCH_SOURCE})
  file(WRITE ${QV_STD_PCH_SOURCE} "// The precompiled standard headers are built with this empty source.\n")
endif()
add_library(qv_std_pch OBJECT ${QV_STD_PCH_SOURCE})
target_precompile_headers(qv_std_pch PRIVATE
  <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <cmath> <new> <initializer_list> <utility>
  <algorithm> <array> <functional> <iostream> <map> <memory> <random> <set> <sstream> <string> <vector>)

# Compiles a target's sources with the shared standard headers (qv_std_pch).
# g++ keeps no `#pragma GCC diagnostic` state in a precompiled header, so the
# standard library's own silencing of three warnings in its string code (its
# false positives at -O2, char_traits.h) is lost with it: they are turned off
# for these targets instead.
function(qv_std_headers name)
  target_precompile_headers(${name} REUSE_FROM qv_std_pch)
  target_compile_options(${name} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
endfunction()

function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  qv_unity_batches(${name} ${ARG_SOURCES})
  qv_std_headers(${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${name})
endfunction()

# The command that runs a test's Python reference script, followed by the
# script and its arguments. By default a client (tools/pyfork/client.py)
# hands the script to a fork server of this build directory that has sympy,
# mpmath, numpy and scipy imported already: a test pays for a fork instead
# of an interpreter start and those imports (0.3-0.45 CPU-seconds each).
# /usr/bin/python3 runs every script on a fresh interpreter, as does the
# client when QV_PYFORK=0 is set. Scripts that generate sources at build
# time run on /usr/bin/python3.
set(QV_PYTHON_TEST /usr/bin/python3 -S ${CMAKE_SOURCE_DIR}/tools/pyfork/client.py ${CMAKE_BINARY_DIR}/pyfork
    CACHE STRING "Command that runs a test's Python script (a list; /usr/bin/python3 for a fresh interpreter a script)")

set(QV_TEST_SHARD_SIZE 0 CACHE STRING "Tests per CTest entry (0: one entry a test)")
set(QV_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options of the test executables' own sources (e.g. -O0)")
set(QV_TEST_UNITY_BATCH 8 CACHE STRING "Test files compiled together in one unity batch (0: all of a test executable)")

# The GoogleTest and GoogleMock headers, which every test batch includes,
# are compiled once into a precompiled header that all test executables
# share (their compile options and definitions are the same). It ends with
# testing/test_macros/test_macros.h: GoogleTest's TEST, TEST_F and
# comparison assertions with less code at each use, which halves the
# sanitizer build's cost of the suite's tens of thousands of assertions.
set(QV_TEST_PCH_SOURCE ${CMAKE_BINARY_DIR}/qv_test_pch.cpp)
if(NOT EXISTS ${QV_TEST_PCH_SOURCE})
  file(WRITE ${QV_TEST_PCH_SOURCE} "// The precompiled test headers are built with this empty source.\n")
endif()
add_library(qv_test_pch OBJECT ${QV_TEST_PCH_SOURCE})
target_link_libraries(qv_test_pch PRIVATE GTest::gtest GTest::gmock)
if(QV_TEST_COMPILE_OPTIONS)
  target_compile_options(qv_test_pch PRIVATE ${QV_TEST_COMPILE_OPTIONS})
endif()
target_compile_definitions(qv_test_pch PRIVATE
  QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
target_precompile_headers(qv_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>
  ${CMAKE_SOURCE_DIR}/testing/test_macros/test_macros.h)

# qv_test_executable(NAME SOURCES... [DEPS libs...] [NO_UNITY files...])
#   The executable of qv_tests, compiled the same way (unity batches, the
#   shared precompiled header with the test macros, QV_TEST_COMPILE_OPTIONS),
#   for a test that CTest runs by a command of its own.
function(qv_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;NO_UNITY" ${ARGN})
  if(ARG_NO_UNITY)
    set_source_files_properties(${ARG_NO_UNITY} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qv_test_macros GTest::gtest GTest::gmock GTest::gtest_main)
  if(QV_TEST_COMPILE_OPTIONS)
    target_compile_options(${name} PRIVATE ${QV_TEST_COMPILE_OPTIONS})
  endif()
  target_compile_definitions(${name} PRIVATE
    QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_precompile_headers(${name} REUSE_FROM qv_test_pch)
  if(QV_TEST_UNITY_BATCH GREATER 0)
    qv_unity_groups(${name} ${QV_TEST_UNITY_BATCH} ${ARG_SOURCES})
  else()
    # All of the executable's files in as few batches as their local names allow.
    list(LENGTH ARG_SOURCES all)
    qv_unity_groups(${name} ${all} ${ARG_SOURCES})
  endif()
endfunction()

function(qv_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;NO_UNITY" ${ARGN})
  qv_test_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} NO_UNITY ${ARG_NO_UNITY})
  if(QV_TEST_SHARD_SIZE GREATER 0)
    # The number of tests is estimated from the test macros in the sources;
    # GoogleTest spreads whatever the executable holds over the shards.
    set(count 0)
    foreach(source ${ARG_SOURCES})
      get_filename_component(path ${source} ABSOLUTE)
      file(STRINGS ${path} macros REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH macros n)
      math(EXPR count "${count} + ${n}")
    endforeach()
    math(EXPR shards "(${count} + ${QV_TEST_SHARD_SIZE} - 1) / ${QV_TEST_SHARD_SIZE}")
    if(shards LESS 1)
      set(shards 1)
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}_shard_${index} COMMAND ${name})
      set_tests_properties(${name}_shard_${index} PROPERTIES TIMEOUT 600
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endif()
endfunction()
