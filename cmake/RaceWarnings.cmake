# race_warnings(target): the project's warning set, applied to every target it builds.
function(race_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()
