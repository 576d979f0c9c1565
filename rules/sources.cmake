# The rules' sources, for their library here and for the web edition's build (web/), which
# compiles the same files to WebAssembly.
set(race_rules_sources
    ${CMAKE_CURRENT_LIST_DIR}/grid_selection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_drag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_wheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/click_count.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selected_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/single_line_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/application_title.cpp)
