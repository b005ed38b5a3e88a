# How the suite is compiled and linked.
#
# Every folder's library is a shared library in build/lib, found by the programs and tests through the build
# tree's RPATH: a test program links only its own objects, however many libraries it stands on. Debugging
# information is kept to line tables (-g1): backtraces and gdb still name files and lines, at a fraction of the
# size and link time of full information. mold links when Debian's package is there.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# A program is linked again when its own objects change, not each time a library below it is rebuilt: it loads
# the new library when it starts, and a changed header recompiles (and so relinks) the objects that include it.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
# CI builds its tree once, to test it, and that build is most of its run: under CI=true the optimised tree takes
# -O1, at two thirds of -O2's compile time. The optimiser still runs, so what only an optimised build shows
# shows there too (the warnings of a value used before it is set among them). A developer's tree, which ./run
# starts the programs from, takes -O2; the benchmarks' tree is a Release one of its own.
zitra_ci_option(ZITRA_LIGHT_OPTIMISATION "Optimise the RelWithDebInfo tree at -O1, not -O2 (on by default under CI=true)")
if(ZITRA_LIGHT_OPTIMISATION)
  set(zitra_optimisation -O1)
else()
  set(zitra_optimisation -O2)
endif()
set(CMAKE_C_FLAGS_RELWITHDEBINFO "${zitra_optimisation} -g1 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "${zitra_optimisation} -g1 -DNDEBUG")
set(CMAKE_C_FLAGS_DEBUG "-g1")
set(CMAKE_CXX_FLAGS_DEBUG "-g1")
set(CMAKE_LINK_LIBRARY_USING_zitra_no_as_needed
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_zitra_no_as_needed_SUPPORTED TRUE)
find_program(ZITRA_MOLD mold)
if(ZITRA_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Precompiled headers. The Qt and standard headers nearly every file includes are compiled once and reused by
# every target of the same kind, so a clean build does not parse QtWidgets a few hundred times. GCC takes a
# precompiled header only when the compiling target has the same macros and code model as its owner: every
# library of a kind therefore gets the same Qt usage flags, an owner defines no macro its users lack (the tests
# take away Qt Test's macros that name each test's own folder), and there are four owners, because a library
# (-fPIC) and a test program (-fPIE) cannot share one, an engine library (no widgets: money, formats, database,
# settings...) does not see the widget headers at all, so a widget include there fails, and only the tests that
# read Qt Test load it.
# The owners' header lists are fixed here, so a reconfigure (a file added to a folder) leaves them untouched.
set(ZITRA_ENGINE_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <stdexcept> <vector>
    <QDate> <QDateTime> <QHash> <QList> <QObject> <QSqlQuery> <QString> <QStringList> <QVariant> <QVariantMap>)
set(ZITRA_PCH_HEADERS
    ${ZITRA_ENGINE_PCH_HEADERS}
    <QApplication> <QComboBox> <QDialog> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton>
    <QSqlQueryModel> <QTableView> <QWidget>)

add_library(zitra_engine_pch_flags INTERFACE)
target_link_libraries(zitra_engine_pch_flags INTERFACE Qt6::Core Qt6::Sql)
add_library(zitra_engine_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
set_target_properties(zitra_engine_pch PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
target_link_libraries(zitra_engine_pch PRIVATE zitra_engine_pch_flags)
target_precompile_headers(zitra_engine_pch PRIVATE ${ZITRA_ENGINE_PCH_HEADERS})

add_library(zitra_pch_flags INTERFACE)
target_link_libraries(zitra_pch_flags INTERFACE Qt6::Widgets Qt6::Sql)
add_library(zitra_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
set_target_properties(zitra_pch PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF)
target_link_libraries(zitra_pch PRIVATE zitra_pch_flags)
target_precompile_headers(zitra_pch PRIVATE ${ZITRA_PCH_HEADERS})

# The tests' own code runs a few times per check and waits on the database, so it compiles without optimisation
# (a quarter less compile time for half of the build); the libraries it calls are the optimised ones the
# programs load. The test owner and every test take the same -O0, or GCC would refuse the header.
# Qt Test's usage flags name the test's own folders (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR, for
# QFINDTESTDATA, which no test here uses); every test and the owners take them away, so one header serves all.
set(ZITRA_TEST_OPTIONS -O0 -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
# The templates every test uses are declared there and made once in the test-support library, which every test
# links (see src/core/testing/shared_instances.h).
set(ZITRA_TEST_PCH_HEADERS <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/src/core/testing/shared_instances.h)
add_executable(zitra_test_pch ${PROJECT_SOURCE_DIR}/cmake/pch_anchor_main.cpp)
set_target_properties(zitra_test_pch PROPERTIES AUTOMOC OFF)
target_compile_options(zitra_test_pch PRIVATE ${ZITRA_TEST_OPTIONS})
target_link_libraries(zitra_test_pch PRIVATE zitra_pch_flags Qt6::Test GTest::gtest)
target_precompile_headers(zitra_test_pch PRIVATE ${ZITRA_PCH_HEADERS} ${ZITRA_TEST_PCH_HEADERS})
# The tests that drive windows with Qt Test's events (a third of them) take a second header with it: reading
# Qt Test costs such a file a second, while a header holding it would cost every other test most of that
# second too (GCC instantiates each header's templates anew in every file that loads it).
add_executable(zitra_qtest_pch ${PROJECT_SOURCE_DIR}/cmake/pch_anchor_main.cpp)
set_target_properties(zitra_qtest_pch PROPERTIES AUTOMOC OFF)
target_compile_options(zitra_qtest_pch PRIVATE ${ZITRA_TEST_OPTIONS})
target_link_libraries(zitra_qtest_pch PRIVATE zitra_pch_flags Qt6::Test GTest::gtest)
target_precompile_headers(zitra_qtest_pch PRIVATE ${ZITRA_PCH_HEADERS} ${ZITRA_TEST_PCH_HEADERS} <QTest>)

# Whether a test's sources read Qt Test, themselves or through the test-support headers of its folder and of
# src/core/testing (no library header includes it). A miss costs only time: the file then reads Qt Test itself.
function(zitra_reads_qtest out)
  set(${out} FALSE PARENT_SCOPE)
  set(pending ${ARGN})
  set(seen)
  while(pending)
    list(POP_FRONT pending path)
    if(path IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${path})
    file(STRINGS ${path} includes REGEX "^#include [<\"]")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include <(QTest|QtTest|QtTest/.*)>")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(line MATCHES "^#include \"([^\"]+)\"")
        set(header ${CMAKE_MATCH_1})
        get_filename_component(dir ${path} DIRECTORY)
        foreach(candidate ${dir}/${header} ${PROJECT_SOURCE_DIR}/src/${header} ${PROJECT_SOURCE_DIR}/src/core/${header})
          if(candidate MATCHES "/(tests|testing)/[^/]+$" AND EXISTS ${candidate})
            get_filename_component(candidate ${candidate} ABSOLUTE)
            list(APPEND pending ${candidate})
            break()
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
endfunction()

# A library is a widget library when it links a Qt GUI module or another widget library; the others are
# engine libraries and never see a widget header.
set_property(GLOBAL PROPERTY ZITRA_WIDGET_LIBRARIES Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Test)
function(zitra_uses_widgets out)
  get_property(widget_libraries GLOBAL PROPERTY ZITRA_WIDGET_LIBRARIES)
  set(${out} FALSE PARENT_SCOPE)
  foreach(dep IN LISTS ARGN)
    if(dep IN_LIST widget_libraries)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Meta-object code is generated only for a target whose own sources declare a Qt class: a test that declares
# none (nearly all) would otherwise compile an empty moc file against the whole precompiled header.
function(zitra_moc_only_where_needed target)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    file(STRINGS ${path} declared REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(declared)
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# Batches. A library's files are compiled in batches of ZITRA_UNITY_BATCH_SIZE, each batch one compiler run
# that includes its files one after another: the headers they share (most of a file's time) are read once per
# batch instead of once per file. The files of a batch are one translation unit, so the names a .cpp keeps to
# itself (its anonymous namespace, its static functions and constants) must be unique within its folder; a
# clash fails the build and is mended by renaming one of the two, or by moving a helper written twice into a
# shared header. A folder that cannot be batched says NO_UNITY; one file that cannot says so through the
# source property SKIP_UNITY_BUILD_INCLUSION. -DZITRA_UNITY_BUILD=OFF compiles every file on its own.
option(ZITRA_UNITY_BUILD "Compile each library's files in batches" ON)
set(ZITRA_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a library")
# CI builds a tree once and never touches a file in it, so what a small batch buys (a short rebuild) is worth
# nothing there: each library is one batch (a quarter less processor time for the libraries than batches of
# eight; the largest folder's takes about 2 GB of memory). Test programs keep their batches either way.
zitra_ci_option(ZITRA_WHOLE_LIBRARY_BATCHES "Compile each library as one batch (on by default under CI=true)")

# zitra_batch(<target> [LIBRARY])
function(zitra_batch target)
  if(ZITRA_UNITY_BUILD)
    set(size ${ZITRA_UNITY_BATCH_SIZE})
    if(ZITRA_WHOLE_LIBRARY_BATCHES AND "LIBRARY" IN_LIST ARGN)
      set(size 0)
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# zitra_library(<name> SOURCES ... [DEPS ...] [NO_UNITY])
#   The shared library of one folder; headers are included as "folder/file.h" from src/ (subsystems) or
#   src/core/ (core).
function(zitra_library name)
  cmake_parse_arguments(ARG "NO_UNITY" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  if(NOT ARG_NO_UNITY)
    zitra_batch(${name} LIBRARY)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/core)
  zitra_uses_widgets(widgets ${ARG_DEPS})
  if(widgets)
    set_property(GLOBAL APPEND PROPERTY ZITRA_WIDGET_LIBRARIES ${name})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zitra_pch_flags)
    target_precompile_headers(${name} REUSE_FROM zitra_pch)
  else()
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zitra_engine_pch_flags)
    target_precompile_headers(${name} REUSE_FROM zitra_engine_pch)
  endif()
endfunction()

# zitra_test_program(<target> SOURCES ... DEPS ...)
#   A test executable in build/tests: the shared test main (offscreen Qt application, private test database on
#   demand), the tests' options and the precompiled header its sources need.
function(zitra_test_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  zitra_moc_only_where_needed(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zcore_testing_main)
  target_compile_options(${target} PRIVATE ${ZITRA_TEST_OPTIONS})
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND sources ${path})
  endforeach()
  zitra_reads_qtest(qtest ${sources})
  if(qtest)
    target_precompile_headers(${target} REUSE_FROM zitra_qtest_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM zitra_test_pch)
  endif()
  # A batch member's link left by a tree built with batches would take this program's link output.
  if(IS_SYMLINK ${CMAKE_BINARY_DIR}/tests/${target})
    file(REMOVE ${CMAKE_BINARY_DIR}/tests/${target})
  endif()
endfunction()

# zitra_register_test(<name> <label> <command>)
#   One CTest test labelled with its folder, so `ctest -L stock` runs a subsystem alone. The run's set-up
#   makes the template database the test programs copy theirs from; a program run on its own makes the
#   template itself when it is missing. The windows are shown on the smallest screen they are made for.
function(zitra_register_test name label command)
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES LABELS "${label}" TIMEOUT 900 FIXTURES_REQUIRED zitra_test_template
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/cmake/screen_1024x768.json;ZITRA_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# zitra_test_on_own_display(<test> [WINDOW_MANAGER])
#   The test's windows are shown on an X server of the test program's own (Xvfb with a 1024 x 768 screen, and
#   openbox on it with WINDOW_MANAGER; testing/x_server.h) instead of offscreen: what the offscreen platform
#   hides (a pop-up taking the focus, a window manager's frames and placement) shows there. Where no server
#   can start, its tests skip and say why.
function(zitra_test_on_own_display test)
  cmake_parse_arguments(ARG "WINDOW_MANAGER" "" "" ${ARGN})
  set(server bare)
  if(ARG_WINDOW_MANAGER)
    set(server openbox)
  endif()
  get_test_property(${test} ENVIRONMENT environment)
  list(FILTER environment EXCLUDE REGEX "^(QT_QPA_PLATFORM|ZITRA_TEST_X_SERVER)=")
  list(APPEND environment "QT_QPA_PLATFORM=xcb" "ZITRA_TEST_X_SERVER=${server}")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# zitra_test(<name> LABEL <folder> SOURCES ... [DEPS ...])
#   One test program and its CTest test. A program of several files (the core folders') is batched like a
#   library.
function(zitra_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  zitra_test_program(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS})
  list(LENGTH ARG_SOURCES source_count)
  if(source_count GREATER 1)
    zitra_batch(${name})
  endif()
  zitra_register_test(${name} ${ARG_LABEL} ${name})
endfunction()

# Test batches. A folder's test files, one test program each, are compiled ZITRA_TEST_BATCH_SIZE at a time
# into one program, a batch: in a test file most of the compiler's time goes to what every file repeats (the
# templates the precompiled header's inline code uses, which GCC makes again in each file that loads it,
# and those the tests' comparisons and helpers use), and a batch does that once. Each file keeps its test
# program's name: a link to the batch's program, which, started under that name, runs that file's tests
# alone (testing/batch_members.h), as its own program did, and is its own CTest test; `ninja <name>` builds
# its batch. The files of a batch are one translation unit, so the names a test file keeps to itself (its
# anonymous namespace, its fixtures and suites) must be unique within its folder, as a library's are.
# -DZITRA_UNITY_BUILD=OFF gives each file its own program again.
set(ZITRA_TEST_BATCH_SIZE 8 CACHE STRING "Test files per test batch")
# CI builds once and never rebuilds: a folder's test files are one batch there (the 48 test files of src/stock
# take about 150 s of processor time one by one, 64 s in batches of eight, 38 s as one batch in about 1 GB of
# memory), while a developer's batches stay small, so a touched test file compiles again with few others.
zitra_ci_option(ZITRA_WHOLE_FOLDER_TEST_BATCHES "Compile each folder's test files as one batch (on by default under CI=true)")

# zitra_test_batches(<prefix> LABEL <folder> TESTS <file>... DEPS ...)
#   A CTest test and a program name <folder>_<file name> per test file, in batches named <prefix>_tests_<n>.
function(zitra_test_batches prefix)
  cmake_parse_arguments(ARG "" "LABEL" "TESTS;DEPS" ${ARGN})
  list(LENGTH ARG_TESTS count)
  set(size ${ZITRA_TEST_BATCH_SIZE})
  if(ZITRA_WHOLE_FOLDER_TEST_BATCHES)
    set(size ${count})
  endif()
  if(NOT ZITRA_UNITY_BUILD OR count LESS 2 OR size LESS 2)
    foreach(test IN LISTS ARG_TESTS)
      get_filename_component(test_name ${test} NAME_WE)
      zitra_test(${ARG_LABEL}_${test_name} LABEL ${ARG_LABEL} SOURCES ${test} DEPS ${ARG_DEPS})
    endforeach()
    return()
  endif()
  # As many batches as the size asks for, the files spread evenly over them (nine files in batches of eight
  # make batches of five and four, not of eight and one).
  math(EXPR batches "(${count} + ${size} - 1) / ${size}")
  math(EXPR per_batch "(${count} + ${batches} - 1) / ${batches}")
  set(tests ${ARG_TESTS})
  set(index 0)
  while(tests)
    math(EXPR index "${index} + 1")
    set(batch ${prefix}_tests_${index})
    set(files)
    set(table)
    set(links)
    set(members)
    foreach(slot RANGE 1 ${per_batch})
      if(NOT tests)
        break()
      endif()
      list(POP_FRONT tests test)
      get_filename_component(test ${test} ABSOLUTE)
      get_filename_component(test_name ${test} NAME_WE)
      set(member ${ARG_LABEL}_${test_name})
      list(APPEND files ${test})
      list(APPEND members ${member})
      # Named within the source tree: a path map (-fmacro-prefix-map) may rewrite the part before it.
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${test})
      string(APPEND table "    \"${member}\", \"${relative}\",\n")
      list(APPEND links COMMAND ${CMAKE_COMMAND} -E create_symlink ${batch} ${CMAKE_BINARY_DIR}/tests/${member})
    endforeach()
    set(members_source ${CMAKE_CURRENT_BINARY_DIR}/${batch}_members.cpp)
    file(CONFIGURE OUTPUT ${members_source} CONTENT
"// Made by the build: the test programs this batch stands for, each with its source file.
namespace zitra::testing {
extern const char* const kBatchMembers[];
const char* const kBatchMembers[] = {
@table@    nullptr};
}  // namespace zitra::testing
" @ONLY)
    set_source_files_properties(${members_source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
    zitra_test_program(${batch} SOURCES ${files} ${members_source} DEPS ${ARG_DEPS})
    set_target_properties(${batch} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE 0)
    add_custom_command(TARGET ${batch} POST_BUILD ${links} VERBATIM)
    foreach(member IN LISTS members)
      set_property(GLOBAL PROPERTY ZITRA_TEST_PROGRAM_${member} ${batch})
      add_custom_target(${member})
      add_dependencies(${member} ${batch})
      zitra_register_test(${member} ${ARG_LABEL} ${CMAKE_BINARY_DIR}/tests/${member})
    endforeach()
  endwhile()
endfunction()

# zitra_test_link(<test> <library>...)
#   Links a test's program (its batch's, when it is in one) with libraries beyond its folder's.
function(zitra_test_link test)
  get_property(program GLOBAL PROPERTY ZITRA_TEST_PROGRAM_${test})
  if(NOT program)
    set(program ${test})
  endif()
  target_link_libraries(${program} PRIVATE ${ARGN})
endfunction()

# zitra_subsystem(<library> LABEL <folder> [DEPS ...] [NO_UNITY])
#   The library of a subsystem folder: every .cpp of the folder but main.cpp, and one test program per
#   tests/*_test.cpp file (in batches, see above), so the people working on one folder add files without
#   touching this list.
#   NO_UNITY compiles the library's files one by one (see the batches above).
function(zitra_subsystem name)
  cmake_parse_arguments(ARG "NO_UNITY" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  set(no_unity)
  if(ARG_NO_UNITY)
    set(no_unity NO_UNITY)
  endif()
  zitra_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} ${no_unity})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  zitra_test_batches(${name} LABEL ${ARG_LABEL} TESTS ${tests} DEPS ${name})
endfunction()
