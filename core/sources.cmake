# The core's sources, for its library here and for the web edition's build (web/), which
# compiles the same files to WebAssembly. The string table's data is generated beside them.
set(race_core_sources
    ${CMAKE_CURRENT_LIST_DIR}/decimal_mark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decimal_mark_check.cpp
    ${CMAKE_CURRENT_LIST_DIR}/error_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/errors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extended.cpp
    ${CMAKE_CURRENT_LIST_DIR}/float_unit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/powers_of_ten.cpp
    ${CMAKE_CURRENT_LIST_DIR}/radius_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/string_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utf8.cpp)
