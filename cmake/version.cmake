# The version lives in project(VERSION) alone; every file that shows it is made from a template here.
# Users see two numbers ("1.0"); Windows' version resources and the manifest take four.
set(TIDEWISP_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(TIDEWISP_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(TIDEWISP_VERSION_COMMAS "${PROJECT_VERSION_MAJOR}, ${PROJECT_VERSION_MINOR}, ${PROJECT_VERSION_PATCH}, 0")

set(TIDEWISP_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version/tidewisp_version.h.in ${TIDEWISP_GENERATED_DIR}/tidewisp_version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version/version.nsh.in ${PROJECT_BINARY_DIR}/version.nsh @ONLY)

# The version as C, C++ and resource-script macros: link this to include "tidewisp_version.h".
add_library(tidewisp_version INTERFACE)
target_include_directories(tidewisp_version INTERFACE ${TIDEWISP_GENERATED_DIR})
