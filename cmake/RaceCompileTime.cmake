# What keeps a fresh build short. The toolkit's and GoogleTest's headers are most of what a
# widget file or a test compiles: a precompiled header reads them once for all the targets
# built with the same flags, and a unity build once for all the files of one target.
#
#   race_precompiled_headers(owner HEADERS ... LIBS ... [OPTIONS ...])
#       the target that compiles them, with the project's warnings, the flags that LIBS give
#       and OPTIONS, which every reader takes too
#   race_reuse_headers(target owner)
#       target reads owner's
#   race_unity_build(target)
#       target's files compiled as one; RACE_UNITY_BUILD=OFF compiles them one by one, for quick
#       rebuilds while working on one file
#
# The compiler takes a precompiled header only from flags and definitions like its own (even
# -Wpedantic changes a predefined macro), and the toolkit's QT_*_LIB definitions change what
# <QTest> declares: a reader links what its owner links. -Winvalid-pch says so when one does
# not, where the header would silently be read again as text. RACE_PRECOMPILED_HEADERS=OFF
# reads every header as the files include it.
option(RACE_PRECOMPILED_HEADERS "Compile the toolkit's and GoogleTest's headers once" ON)
option(RACE_UNITY_BUILD "Compile each widget library's and test executable's files as one" ON)

function(race_precompiled_headers owner)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  if(NOT RACE_PRECOMPILED_HEADERS)
    return()
  endif()
  # A target compiles its precompiled header only beside a file of its own: an empty one.
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${owner}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  add_library(${owner} OBJECT ${source})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF RACE_READER_OPTIONS "${ARG_OPTIONS}")
  target_link_libraries(${owner} PRIVATE ${ARG_LIBS})
  target_compile_options(${owner} PRIVATE ${ARG_OPTIONS})
  race_warnings(${owner})
  target_precompile_headers(${owner} PRIVATE ${ARG_HEADERS})
endfunction()

function(race_reuse_headers target owner)
  if(RACE_PRECOMPILED_HEADERS)
    get_target_property(options ${owner} RACE_READER_OPTIONS)
    target_compile_options(${target} PRIVATE ${options} -Winvalid-pch)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

function(race_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${RACE_UNITY_BUILD}
                                             UNITY_BUILD_BATCH_SIZE 0)
endfunction()
