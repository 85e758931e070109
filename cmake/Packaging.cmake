# What a Windows user downloads: the programs and their papers, packed by CPack into a zip and an
# NSIS installer (tools/release.sh drives it). Included after every subdirectory, so that every
# program marked with vorkaple_ship() is known.
if(NOT WIN32)
  return()
endif()

# The release is named after project()'s version; the program's version record must say the same.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/version.h version_text REGEX "VORKAPLE_VERSION_TEXT")
if(NOT version_text MATCHES "\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "app/version.h (${version_text}) does not match version ${PROJECT_VERSION}")
endif()

get_property(vorkaple_programs GLOBAL PROPERTY VORKAPLE_SHIPPED_PROGRAMS)
install(TARGETS ${vorkaple_programs} RUNTIME DESTINATION .)
# What the release builds: the shipped programs, not the test drivers and bench tools.
add_custom_target(shipped_programs)
add_dependencies(shipped_programs ${vorkaple_programs})

# The papers go out with Windows line ends, whatever the checkout has.
foreach(paper IN ITEMS "packaging/README.txt:README.txt" "LICENSE:LICENSE.txt"
                       "CHANGELOG.md:CHANGELOG.txt")
  string(REPLACE ":" ";" paper ${paper})
  list(GET paper 0 source)
  list(GET paper 1 name)
  file(READ ${PROJECT_SOURCE_DIR}/${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${PROJECT_BINARY_DIR}/packaging/${name} "${text}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/${source})
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${name} DESTINATION .)
endforeach()

set(CPACK_PACKAGE_NAME Vorkaple)
set(CPACK_PACKAGE_VENDOR "The Vorkaple authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vorkaple-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vorkaple)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_VORKAPLE_ICON ${PROJECT_BINARY_DIR}/ui/vorkaple.ico)
# Our own installer script (NSIS.template.in), the installer's file name, and the staged files'
# times set to the last commit's before they are packed.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/generator_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/stage_times.cmake)
include(CPack)
