# Writes the page's service worker into the built page's folder, from service_worker.js.in: the
# cache's name (the version and a digest of the files, so that every build that changes a file gets
# a cache of its own) and the list of files it keeps, every file of the folder but itself.
#   cmake -D PAGE_DIR=build/web/page -D VERSION=1.0 -P web/app/write_service_worker.cmake
foreach(required PAGE_DIR VERSION)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "write_service_worker.cmake: -D ${required}=... is missing")
  endif()
endforeach()

set(worker service_worker.js)
file(GLOB_RECURSE files RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
list(REMOVE_ITEM files ${worker})
list(SORT files)
set(listing "")
set(entries "")
foreach(file IN LISTS files)
  file(SHA256 ${PAGE_DIR}/${file} hash)
  string(APPEND listing "${file} ${hash}\n")
  list(APPEND entries "  '${file}',")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 12 digest)
set(CACHE_NAME "tidewisp-${VERSION}-${digest}")
list(JOIN entries "\n" PAGE_FILES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/service_worker.js.in ${PAGE_DIR}/${worker} @ONLY)
