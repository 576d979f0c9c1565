# Debian's hardening, as its own packages are built: the flags that dpkg-buildflags gives with
# every hardening feature on, where it is installed, else those of Debian 12's:
#
#   -D_FORTIFY_SOURCE=2                           the _chk forms of memcpy, snprintf ...
#   -fstack-protector-strong                      a canary in every frame with an array
#   -Wformat -Werror=format-security              no format string taken from data
#   -Wl,-z,relro -Wl,-z,now                       relocations read-only, and bound at start
#
# (and PIE, which Debian's compilers make by default). Taken from dpkg-buildflags is what
# hardens; the build type keeps -O and -g, and RaceReproducible maps the paths.
#
# AddressSanitizer checks the calls that fortification would: the two together miss reports,
# so a build with -fsanitize=address goes without -D_FORTIFY_SOURCE.
option(RACE_HARDENING "Build with the hardening flags of Debian's dpkg-buildflags" ON)

set(race_debian12_hardening_CPPFLAGS "-Wdate-time -D_FORTIFY_SOURCE=2")
set(race_debian12_hardening_CFLAGS "-fstack-protector-strong -Wformat -Werror=format-security")
set(race_debian12_hardening_CXXFLAGS "${race_debian12_hardening_CFLAGS}")
set(race_debian12_hardening_LDFLAGS "-Wl,-z,relro -Wl,-z,now")

# race_hardening_flags(result NAME): dpkg-buildflags' NAME (CPPFLAGS, CFLAGS, CXXFLAGS,
# LDFLAGS) as a list, without what the build sets otherwise.
function(race_hardening_flags result name)
  find_program(RACE_DPKG_BUILDFLAGS dpkg-buildflags)
  mark_as_advanced(RACE_DPKG_BUILDFLAGS)
  set(flags "${race_debian12_hardening_${name}}")
  if(RACE_DPKG_BUILDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${RACE_DPKG_BUILDFLAGS} --get ${name}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|f(file|debug|macro)-prefix-map=.*)$")
  if(CMAKE_C_FLAGS MATCHES "-fsanitize=[^ ]*address" OR CMAKE_CXX_FLAGS MATCHES
                                                        "-fsanitize=[^ ]*address")
    list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  set(${result} "${flags}" PARENT_SCOPE)
endfunction()

if(RACE_HARDENING)
  race_hardening_flags(cppflags CPPFLAGS)
  race_hardening_flags(cflags CFLAGS)
  race_hardening_flags(cxxflags CXXFLAGS)
  race_hardening_flags(ldflags LDFLAGS)
  message(STATUS "Hardening: ${cppflags} ${cxxflags} ${ldflags}")
  add_compile_options(${cppflags} "$<$<COMPILE_LANGUAGE:C>:${cflags}>"
                      "$<$<COMPILE_LANGUAGE:CXX>:${cxxflags}>")
  add_link_options(${ldflags})
endif()
