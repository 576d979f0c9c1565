# Run by cpack on the installed files before it packs them (CPACK_PRE_BUILD_SCRIPTS): every
# program stripped as Debian's own packages strip theirs (dh_strip), of its symbols and debug
# information and also of the compilers' names and versions (.comment) that each object adds.
file(GLOB_RECURSE files ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(file IN LISTS files)
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${CPACK_RACE_STRIP} --remove-section=.comment --remove-section=.note
                            ${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
