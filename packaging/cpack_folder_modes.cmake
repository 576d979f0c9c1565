# Run by cpack on the installed files before it packs them (CPACK_PRE_BUILD_SCRIPTS): folders
# that the install made take their mode from the caller's umask (0700 under umask 077, which
# would leave /usr/share/doc/race unreadable to users); every folder of the package is 0755,
# as Debian's own are. The files have their modes from install() itself.
file(GLOB_RECURSE folders LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${folder})
    file(CHMOD ${folder} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
