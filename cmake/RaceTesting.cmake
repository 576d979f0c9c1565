# race_add_test(name SOURCES ... LIBS ... [GUI | SHELL | OWN_MAIN] [LABEL tier] [WHOLE]): one
# GoogleTest executable, its cases registered with CTest one by one, linked with exactly the
# main it uses: GUI tests the widget tests' main (a plain application object), SHELL tests the
# program's own application object with the shell's seams (tests/support/shell_test_app.h),
# both on Qt's offscreen platform; OWN_MAIN tests bring theirs among their sources; the others
# get GoogleTest's main. WHOLE registers the executable as one test instead, all its cases in
# one process, so that a fixture its cases share (SetUpTestSuite) is made once there too.
#
# Every test carries the label of its tier, so that `ctest -L` or `-LE` picks tiers:
#   unit            platform-free code, and small tools run as processes
#   widget          components and windows on the offscreen platform
#   real-program    the built programs on a real display server (Xvfb, a window manager, sway)
#   differential    compared case by case with an independent oracle
#   packaging       what cmake --install and cpack deliver
#   web             the built race.html in headless Chromium (tests/web, node's test runner)
#   slow            the exhaustive tiers behind RACE_SLOW_TESTS
# A test without LABEL is unit, or widget when GUI.
find_package(GTest REQUIRED)
include(GoogleTest)

# The tests' own code, in the optimized build with debug information, is optimized only as far
# as debugging allows (-Og, a third quicker to compile than -O2) and carries line tables only:
# enough for a backtrace or a sanitizer's report, a quarter cheaper to compile than full debug
# information and a sixth of its object size to link. The code under test keeps -O2 and full
# debug information.
function(race_test_build_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og -g1>)
endfunction()

# The headers every test reads, compiled once: GoogleTest's for the tests of platform-free code,
# and with the toolkit's widget and test headers for the tests that link the toolkit.
race_precompiled_headers(race_unit_test_headers HEADERS <gtest/gtest.h> <gmock/gmock.h>
                         LIBS GTest::gtest GTest::gmock)
if(TARGET race_unit_test_headers)
  race_test_build_flags(race_unit_test_headers)
endif()
if(RACE_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  race_precompiled_headers(race_widget_test_headers
                           HEADERS <QApplication> <QWidget> <QPainter> <QImage> <QKeyEvent>
                                   <QAccessible> <QLineEdit> <QTest> <gtest/gtest.h>
                                   <gmock/gmock.h>
                           LIBS Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock
                           # Qt's test library names each test's folder for QFINDTESTDATA,
                           # which no test uses: one header serves them all without it.
                           OPTIONS -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
  if(TARGET race_widget_test_headers)
    race_test_build_flags(race_widget_test_headers)
  endif()
endif()

# Whether `libs`, or what they pass on to their users, include the toolkit: its flags differ
# from those of platform-free code, so the two read different precompiled headers.
function(race_links_qt result)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST seen OR lib MATCHES "^\\$<LINK_ONLY:")
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib MATCHES "^Qt6::")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${lib})
      get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${result} FALSE PARENT_SCOPE)
endfunction()

# The precompiled headers that `target`, a test or a helper of the tests linking `libs`, reads:
# those with the toolkit's test headers when it links them and GoogleTest, GoogleTest's alone
# when it links no toolkit, else none.
function(race_test_headers target)
  race_links_qt(qt ${ARGN})
  if(qt AND "Qt6::Test" IN_LIST ARGN AND "GTest::gtest" IN_LIST ARGN)
    race_reuse_headers(${target} race_widget_test_headers)
  elseif(NOT qt)
    race_reuse_headers(${target} race_unit_test_headers)
  endif()
endfunction()

function(race_add_test name)
  cmake_parse_arguments(ARG "GUI;SHELL;OWN_MAIN;WHOLE" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  race_warnings(${name})
  race_unity_build(${name})
  race_test_build_flags(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_GUI OR ARG_SHELL)
    if(ARG_GUI)
      target_link_libraries(${name} PRIVATE race_gui_test_main)
    else()
      target_link_libraries(${name} PRIVATE race_shell_test_main)
    endif()
    # What the mains link.
    race_test_headers(${name} ${ARG_LIBS} Qt6::Widgets Qt6::Test GTest::gtest)
    set(env "QT_QPA_PLATFORM=offscreen")
    set(default_label widget)
  else()
    race_test_headers(${name} ${ARG_LIBS})
    if(NOT ARG_OWN_MAIN)
      target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set(env "")
    set(default_label unit)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${default_label})
  endif()
  # Discovery hands the properties on as one flat list: one label a test, and no empty value,
  # which would shift every pair after it.
  set(properties LABELS ${ARG_LABEL})
  if(env)
    list(APPEND properties ENVIRONMENT "${env}")
  endif()
  if(ARG_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ${properties})
  endif()
endfunction()

# race_add_script_test(name LABEL tier [TIMEOUT seconds] [SECONDS typical] [ALONE] COMMAND ...):
# a test that is a script or a program run as it stands. ALONE runs it with no other test
# beside it, for checks of processor time or timing that a busy machine would disturb. SECONDS,
# for the long ones, makes CTest start them first on a build that has no times recorded yet,
# rather than last, alone at the end.
function(race_add_script_test name)
  cmake_parse_arguments(ARG "ALONE" "LABEL;TIMEOUT;SECONDS" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL})
  if(ARG_SECONDS)
    set_tests_properties(${name} PROPERTIES COST ${ARG_SECONDS})
  endif()
  if(ARG_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  if(ARG_ALONE)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
