# Runs the schema-folder check in script mode on a list given by the test (FOLDERS, separated by ";"), against
# the real tree (ROOT): the test expects the check's message.
include(${CMAKE_CURRENT_LIST_DIR}/../schema_folders.cmake)
string(REPLACE "," ";" FOLDERS "${FOLDERS}")
file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/*/schema.sql)
zitra_schema_files(files ROOT ${ROOT} FOLDERS ${FOLDERS} FOUND ${found})
message(STATUS "schema files: ${files}")
