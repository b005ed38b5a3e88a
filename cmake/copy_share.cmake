# cmake -DSOURCE=<share folder> -DDESTINATION=<bin folder> -P copy_share.cmake
# Puts the delivered templates and layouts beside the programs. A file already there that is newer than the
# delivered one (a template changed in "Form Dizayn") is kept. A label layout (*.KLT) is delivered only where
# there is none: one the label screen saved is the firm's, whatever its date.
file(GLOB_RECURSE delivered RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(name IN LISTS delivered)
  if(name MATCHES "\\.[Kk][Ll][Tt]$" AND EXISTS ${DESTINATION}/${name})
    continue()
  endif()
  if(${SOURCE}/${name} IS_NEWER_THAN ${DESTINATION}/${name})
    get_filename_component(folder ${DESTINATION}/${name} DIRECTORY)
    file(COPY ${SOURCE}/${name} DESTINATION ${folder})
  endif()
endforeach()
