# Shared by both MinGW toolchain files; TIDEWISP_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${TIDEWISP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIDEWISP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TIDEWISP_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TIDEWISP_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No MinGW runtime DLLs beside the programs: Windows (and Wine) must be able to start them alone.
# No link time in the programs' headers either (MinGW's ld stamps it by default): two builds of one
# commit must give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# The folders a build happens in stay out of what it makes (debugging information, __FILE__): the
# source tree is named ".", the build tree "build". The build tree is given last, so that it wins
# where it lies inside the source tree.
get_filename_component(tidewisp_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(tidewisp_path_maps "-ffile-prefix-map=${tidewisp_source_dir}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
set(CMAKE_C_FLAGS_INIT "${tidewisp_path_maps}")
set(CMAKE_CXX_FLAGS_INIT "${tidewisp_path_maps}")

# Tests run under Wine through our wrapper, which picks the loader and the private prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-exec)
