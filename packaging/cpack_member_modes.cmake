# Run by cpack on the .deb it made (CPACK_POST_BUILD_SCRIPTS): cpack gives the archive's three
# members the modes that the umask gave their files (0600 under umask 077); each gets 0644, as
# dpkg-deb gives them, so that the umask leaves no trace in the .deb. An ar archive is its
# magic line, then for each member a 60-byte header (the mode in octal at bytes 40 to 47, the
# size at 48 to 57) and the member, padded to an even length.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE ${deb} size)
  set(header 8)
  while(header LESS size)
    file(READ ${deb} fields OFFSET ${header} LIMIT 60)
    if(NOT fields MATCHES "`\n$")
      message(FATAL_ERROR "${deb}: no ar member header at byte ${header}")
    endif()
    string(SUBSTRING "${fields}" 48 10 member_size)
    string(STRIP ${member_size} member_size)
    math(EXPR mode_at "${header} + 40")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "100644  "
                    COMMAND dd of=${deb} bs=1 seek=${mode_at} conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
endforeach()
