# Precompiled headers. The Qt and standard headers nearly every file includes are compiled once and reused by
# every target of the same kind, so a clean build does not parse QtWidgets a few hundred times. GCC takes a
# precompiled header only when the compiling target has the same macros and code model as its owner: every
# library therefore gets the same Qt usage flags (zitra_pch_flags), an owner defines no macro its users lack
# (so the test owner does not link Qt Test, whose macros name each test's own folder), and there are two
# owners, because a library (-fPIC) and a test program (-fPIE) cannot share one.
set(ZITRA_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
    <QApplication> <QComboBox> <QDate> <QDateTime> <QDialog> <QHash> <QHeaderView> <QKeyEvent> <QLabel>
    <QLineEdit> <QList> <QObject> <QPushButton> <QSqlQuery> <QSqlQueryModel> <QString> <QStringList>
    <QTableView> <QVariant> <QVariantMap> <QWidget>)
add_library(zitra_pch_flags INTERFACE)
target_link_libraries(zitra_pch_flags INTERFACE Qt6::Widgets Qt6::Sql)
add_library(zitra_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(zitra_pch PRIVATE zitra_pch_flags)
target_precompile_headers(zitra_pch PRIVATE ${ZITRA_PCH_HEADERS})
add_executable(zitra_test_pch ${PROJECT_SOURCE_DIR}/cmake/pch_anchor_main.cpp)
target_link_libraries(zitra_test_pch PRIVATE zitra_pch_flags GTest::gtest)
target_precompile_headers(zitra_test_pch PRIVATE ${ZITRA_PCH_HEADERS} <gtest/gtest.h>)

# zitra_library(<name> SOURCES ... [DEPS ...])
#   A static library of one folder; headers are included as "folder/file.h" from src/ (subsystems) or src/core/ (core).
function(zitra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/core)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zitra_pch_flags)
  target_precompile_headers(${name} REUSE_FROM zitra_pch)
endfunction()

# zitra_test(<name> LABEL <folder> SOURCES ... [DEPS ...])
#   One test binary, one CTest test labelled with its folder, so `ctest -L stock` runs a subsystem alone.
#   Every test binary gets the shared test main (offscreen Qt application, private test database on demand).
function(zitra_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zcore_testing_main)
  target_precompile_headers(${name} REUSE_FROM zitra_test_pch)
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
