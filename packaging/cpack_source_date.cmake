# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): the time that every member of the
# .deb and every file in it carries, SOURCE_DATE_EPOCH, which cpack takes from its environment.
# The caller's stands; else the last commit's time; else, in a source tarball made by git
# archive, the time that git wrote into packaging/source-date-epoch; else the release date of
# this version, which packaging/CMakeLists.txt keeps.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()

file(REAL_PATH ${CPACK_RACE_SOURCE_DIR} source_dir)
set(epoch "")
find_program(git git)
if(git)
  execute_process(COMMAND ${git} -C ${source_dir} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed
                  ERROR_QUIET)
  # Only the source folder's own repository: a tarball unpacked inside another one is not it.
  if(NOT failed AND top STREQUAL source_dir)
    execute_process(COMMAND ${git} -C ${source_dir} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(source "the last commit")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  file(STRINGS ${source_dir}/packaging/source-date-epoch epoch LIMIT_COUNT 1)
  set(source "packaging/source-date-epoch")
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch ${CPACK_RACE_RELEASE_EPOCH})
  set(source "the release date")
endif()
message(STATUS "SOURCE_DATE_EPOCH ${epoch}: ${source}")
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
