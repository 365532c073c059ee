# GoogleTest from Debian's packages; nothing is downloaded. Native builds link the libraries Debian
# ships (libgtest-dev, libgmock-dev): the sanitizers need only our code instrumented, and building
# GoogleTest again under them cost each native build half a minute of processor time. The Windows
# builds cross-compile it from the sources Debian ships (googletest), inside our tree.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest 1.12 CONFIG REQUIRED)
  return()
endif()

set(TIDEWISP_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${TIDEWISP_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${TIDEWISP_GOOGLETEST_SOURCE}: install the googletest package")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${TIDEWISP_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Only the tests run this code, and it checks rather than computes: compiled quickly, without
# debug information, whatever the build type.
foreach(library gtest gtest_main gmock gmock_main)
  target_compile_options(${library} PRIVATE -O1 -g0)
endforeach()
