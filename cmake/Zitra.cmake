# zitra_library(<name> SOURCES ... [DEPS ...])
#   A static library of one folder; headers are included as "folder/file.h" from src/ (subsystems) or src/core/ (core).
function(zitra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/core)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zitra_test(<name> LABEL <folder> SOURCES ... [DEPS ...])
#   One test binary, one CTest test labelled with its folder, so `ctest -L stock` runs a subsystem alone.
#   Every test binary gets the shared test main (offscreen Qt application, private test database on demand).
function(zitra_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zcore_testing_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT 900
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZITRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zitra_subsystem(<library> LABEL <folder> [DEPS ...])
#   The library of a subsystem folder: every .cpp of the folder but main.cpp, and one test binary per
#   tests/*_test.cpp file, so the people working on one folder add files without touching this list.
function(zitra_subsystem name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  zitra_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  foreach(test IN LISTS tests)
    get_filename_component(test_name ${test} NAME_WE)
    zitra_test(${ARG_LABEL}_${test_name} LABEL ${ARG_LABEL} SOURCES ${test} DEPS ${name})
  endforeach()
endfunction()
