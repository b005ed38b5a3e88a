# The order in which the folders' schema.sql are compiled in (see core/schema), checked against the tree: a
# folder of the list that is not there is a misspelt or moved folder whose tables would be left out silently,
# and a schema.sql outside the list would be compiled in nowhere. Either fails the configure step.
#
# zitra_schema_files(<out> ROOT <dir> FOLDERS <folder>... FOUND <folder/schema.sql>...)
#   Sets <out> to the list's schema.sql files (relative to ROOT) in the list's order; FOUND are the schema.sql
#   files the tree holds. A folder of the list may be without schema.sql (its place in the order is kept for
#   the tables it will own).
function(zitra_schema_files out)
  cmake_parse_arguments(ARG "" "ROOT" "FOLDERS;FOUND" ${ARGN})
  set(found ${ARG_FOUND})
  set(files)
  set(absent)
  foreach(folder IN LISTS ARG_FOLDERS)
    if(NOT IS_DIRECTORY ${ARG_ROOT}/${folder})
      list(APPEND absent ${folder})
    elseif(EXISTS ${ARG_ROOT}/${folder}/schema.sql)
      list(APPEND files ${folder}/schema.sql)
      list(REMOVE_ITEM found ${folder}/schema.sql)
    endif()
  endforeach()
  if(absent)
    message(FATAL_ERROR "ZITRA_SCHEMA_FOLDERS names folders that do not exist: ${absent}")
  endif()
  if(found)
    message(FATAL_ERROR "schema.sql outside the known folders: ${found}")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
