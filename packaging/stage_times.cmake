# Run by CPack on the staged files before it packs them: every file and folder gets the time of
# the last commit (SOURCE_DATE_EPOCH), so that the archive of a commit is the same wherever and
# whenever it is built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} "${path}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
