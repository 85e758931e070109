# Marks a program the release ships, where its target is defined; cmake/Packaging.cmake installs
# every program so marked.
function(vorkaple_ship target)
  set_property(GLOBAL APPEND PROPERTY VORKAPLE_SHIPPED_PROGRAMS ${target})
endfunction()
