# Two builds of one commit give the same bytes, wherever their folders are: the source folder is
# recorded as "." and a build folder outside it as "build" (in the debug information's
# directories and file names, and in __FILE__, which assert prints), so that even the build ID,
# a hash of the whole linked file, no longer depends on where it was built. The times that the
# .deb carries come from packaging/ (cpack_source_date.cmake); the resource compiler records
# none (resources/).
set(race_prefix_maps -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" binary_dir_inside)
if(NOT binary_dir_inside)
  list(APPEND race_prefix_maps -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
add_compile_options(${race_prefix_maps})
