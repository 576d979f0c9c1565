# The web edition as a step of the main build: web/ configured with emscripten in a build
# folder of its own, built on every build of `all` (a no-op when nothing changed), and
# race.html written here, into build/web/race.html, with its site copy in build/web/site/.
include(ExternalProject)
set(RACE_WEB_PAGE ${CMAKE_CURRENT_BINARY_DIR}/race.html CACHE INTERNAL "The built web page")

# What the page takes from resources/, each read by the reader the desktop's build uses: the
# window description by the form compiler, the bitmaps by the window's XPM reader, the strings
# by the string table's generator (core/). The web tests read the same files.
if(NOT TARGET race_icon_converter)
  message(FATAL_ERROR "RACE_BUILD_WEB needs RACE_BUILD_GUI: the page's bitmaps are read by the "
                      "window's XPM reader")
endif()
set(page_resources ${CMAKE_CURRENT_BINARY_DIR}/resources)
set(RACE_FORM_JSON ${page_resources}/unit1.form.json CACHE INTERNAL "The window description")
set(resources ${PROJECT_SOURCE_DIR}/resources)
add_custom_command(
  OUTPUT ${RACE_FORM_JSON}
  COMMAND race_form_compiler --json ${resources}/unit1.form ${RACE_FORM_JSON}
  DEPENDS race_form_compiler ${resources}/unit1.form ${resources}/problem.jpg
  COMMENT "Writing the window description as JSON")
set(page_bitmaps "")
# The icon whole; each button's glyph cells are the normal and the disabled glyph.
foreach(bitmap mainicon bbok bbretry bbclose)
  set(pam ${page_resources}/${bitmap}.pam)
  set(cells "")
  if(bitmap MATCHES "^bb")
    set(cells --glyph-cells 2)
  endif()
  add_custom_command(
    OUTPUT ${pam}
    COMMAND race_icon_converter ${cells} ${resources}/${bitmap}.xpm ${pam}
    DEPENDS race_icon_converter ${resources}/${bitmap}.xpm
    COMMENT "Converting ${bitmap}.xpm for the page")
  list(APPEND page_bitmaps ${pam})
endforeach()
# The site copy's icons, 192 and 512 pixels from the 32-pixel XPM: whole steps, each pixel a
# block, as the installed page's launcher shows them.
foreach(scale 6 16)
  set(pam ${page_resources}/mainicon-x${scale}.pam)
  add_custom_command(
    OUTPUT ${pam}
    COMMAND race_icon_converter --scale ${scale} ${resources}/mainicon.xpm ${pam}
    DEPENDS race_icon_converter ${resources}/mainicon.xpm
    COMMENT "Converting mainicon.xpm at ${scale} times its size for the site copy")
  list(APPEND page_bitmaps ${pam})
endforeach()
set(RACE_PAGE_ICON ${page_resources}/mainicon.pam CACHE INTERNAL "The icon as the page reads it")
set(RACE_WEB_SITE ${CMAKE_CURRENT_BINARY_DIR}/site CACHE INTERNAL "The page's site copy")
add_custom_target(race_page_resources DEPENDS ${RACE_FORM_JSON} ${page_bitmaps})

# The preset that tools/run.sh shares builds the page too; without emscripten that configure
# still works, and only building the page says what is missing.
find_program(RACE_EMCMAKE emcmake)
if(NOT RACE_EMCMAKE)
  add_custom_target(race_web ALL
    COMMAND ${CMAKE_COMMAND} -E echo "race.html needs emscripten: tools/install-deps.sh web"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()
# emcc runs node on modules of its own (acorn), which a packaged node keeps beside itself:
# Debian's in <prefix>/share/nodejs, npm's global ones in <prefix>/lib/node_modules, and node
# looks in neither by itself.
find_program(RACE_NODE node)
set(node_search "")
if(RACE_NODE)
  get_filename_component(node_prefix ${RACE_NODE} REALPATH)
  get_filename_component(node_prefix ${node_prefix} DIRECTORY)
  get_filename_component(node_prefix ${node_prefix} DIRECTORY)
  set(node_search ${node_prefix}/share/nodejs ${node_prefix}/lib/node_modules)
endif()
find_path(RACE_NODE_MODULES acorn/package.json HINTS ENV NODE_PATH ${node_search}
          NO_CMAKE_PATH NO_CMAKE_SYSTEM_PATH)
if(NOT RACE_NODE_MODULES)
  set(RACE_NODE_MODULES "")
endif()
ExternalProject_Add(race_web
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/wasm
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${RACE_NODE_MODULES}
                    ${RACE_EMCMAKE} ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
                    -DRACE_WEB_OUTPUT_DIR=${CMAKE_CURRENT_BINARY_DIR}
                    -DRACE_PAGE_RESOURCES=${page_resources}
                    -DRACE_STRINGS_JSON=${RACE_STRINGS_JSON}
                    -DRACE_STRING_TABLE_DIR=${RACE_STRING_TABLE_DIR}
                    -DRACE_NODE_PATH=${RACE_NODE_MODULES}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${RACE_WEB_PAGE} ${RACE_WEB_SITE}/index.html
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD TRUE
  DEPENDS race_page_resources race_core)
