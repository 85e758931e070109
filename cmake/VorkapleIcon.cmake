# The program icon is drawn by tools/icon/draw_icon.py at build time rather than kept as a binary.
#
# vorkaple_generate_icon(<output.ico> [FOR <resource script>...])
#   Adds the rule that writes <output.ico> (relative paths are taken in the current build
#   directory). Each resource script named after FOR is recompiled whenever the icon changes. The
#   rule runs only for targets of the calling directory, so list <output.ico> among the sources of
#   the target there that compiles those scripts.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

cmake_path(SET VORKAPLE_ICON_SCRIPT NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/icon/draw_icon.py)

function(vorkaple_generate_icon output)
  cmake_parse_arguments(arg "" "" "FOR" ${ARGN})
  cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} NORMALIZE)
  cmake_path(GET output PARENT_PATH output_dir)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${Python3_EXECUTABLE} ${VORKAPLE_ICON_SCRIPT} ${output}
    DEPENDS ${VORKAPLE_ICON_SCRIPT}
    COMMENT "Drawing the program icon"
    VERBATIM)
  if(arg_FOR)
    set_property(SOURCE ${arg_FOR} APPEND PROPERTY OBJECT_DEPENDS ${output})
  endif()
endfunction()
