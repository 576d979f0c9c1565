# The web edition as a step of the main build: web/ configured with emscripten in a build
# folder of its own, built on every build of `all` (a no-op when nothing changed), and
# race.html written here, into build/web/race.html.
include(ExternalProject)
set(RACE_WEB_PAGE ${CMAKE_CURRENT_BINARY_DIR}/race.html CACHE INTERNAL "The built web page")
# The preset that tools/run.sh shares builds the page too; without emscripten that configure
# still works, and only building the page says what is missing.
find_program(RACE_EMCMAKE emcmake)
if(NOT RACE_EMCMAKE)
  add_custom_target(race_web ALL
    COMMAND ${CMAKE_COMMAND} -E echo "race.html needs emscripten: tools/install-deps.sh web"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
ExternalProject_Add(race_web
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/wasm
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                    ${RACE_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
                    -DRACE_WEB_OUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${RACE_WEB_PAGE}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD TRUE)
