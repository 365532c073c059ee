# In optimised builds test code is compiled at -O1 and without debug information: it does not ship,
# the product's libraries it links keep the build's options, and a failed check still names its file
# and line. -O1 compiles a test file in a fifth to two fifths less time than -O2 and still inlines;
# unoptimised, the tests that compare frames pixel by pixel ran three times as long under emulation,
# more than the builds gained. At -O1 GCC's flow analysis cannot follow a handle moved out of a
# std::optional and reports it "may be used uninitialized" where -O2 sees it set: that warning stays
# on for the product code only.
set(TIDEWISP_TEST_CODE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-O1> $<$<NOT:$<CONFIG:Debug>>:-g0>
                               $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)

# One test program per subsystem; each is one CTest entry (Wine start-up costs seconds per process).
# In the Windows builds CTest runs them through CMAKE_CROSSCOMPILING_EMULATOR (tools/wine-exec).
# A test program of several files can be compiled as one file (CMake's unity build): the code each
# file instantiates from GoogleTest, the standard library and our headers is then generated once per
# program, not once per file, and the test files compile in about half the time. The presets that
# only build and run the tests (native-tsan, win32, win64) do so; the native preset compiles each file
# on its own, so every test file still shows that it includes what it uses, and static analysis reads
# its files one by one from there. A unity build puts the files' anonymous namespaces together: helper
# names must differ between the files of one program.
option(TIDEWISP_UNITY_TESTS "Compile each test program as one file" OFF)
function(tidewisp_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${TIDEWISP_UNITY_TESTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tidewisp_warnings(${name})
  if("tidewisp_windows" IN_LIST ARG_LIBRARIES)
    tidewisp_reuse_test_headers(${name} tidewisp_windows_test_headers tidewisp_windows <windows.h>)
  else()
    tidewisp_reuse_test_headers(${name} tidewisp_test_headers "")
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  tidewisp_test_programs(${name} ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# GoogleTest's and GoogleMock's headers, and under MinGW the system's, take half the time a test
# file compiles. The test programs reuse one precompiled copy of them: the programs over the Windows
# layers one with <windows.h> and those layers' definitions, the others one without. Each copy is
# made by a target of its own, compiled with the flags of the programs that reuse it (a precompiled
# header is only valid with the options it was made with; -Winvalid-pch with -Werror stops a build
# that would pass over it).
function(tidewisp_reuse_test_headers name headers libraries)
  if(NOT TARGET ${headers})
    set(source ${CMAKE_BINARY_DIR}/${headers}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the test programs' precompiled headers and nothing else.\n")
    add_library(${headers} OBJECT ${source})
    target_link_libraries(${headers} PRIVATE ${libraries} GTest::gmock GTest::gtest_main)
    target_include_directories(${headers} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    tidewisp_warnings(${headers})
    target_precompile_headers(${headers} PRIVATE <gmock/gmock.h> <gtest/gtest.h> ${ARGN})
  endif()
  target_precompile_headers(${name} REUSE_FROM ${headers})
endfunction()

# Which programs a test runs (the targets after its name), so that a selection of tests can be built
# alone (tools/test). Written, one "TEST TARGET..." line each, to <build tree>/test-programs.txt.
function(tidewisp_test_programs test)
  list(JOIN ARGN " " targets)
  set_property(GLOBAL APPEND PROPERTY TIDEWISP_TEST_PROGRAMS "${test} ${targets}")
endfunction()

# Writes test-programs.txt; called once every test has been added.
function(tidewisp_write_test_programs)
  get_property(lines GLOBAL PROPERTY TIDEWISP_TEST_PROGRAMS)
  list(JOIN lines "\n" text)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/test-programs.txt CONTENT "${text}\n")
endfunction()
