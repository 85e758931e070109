# GoogleTest for both builds, and the helpers that register our test programs.
#
# Natively the system package is used. For the Windows cross-build GoogleTest is compiled from
# source (Debian's googletest package, or any checkout named by VORKAPLE_GTEST_SOURCE_DIR); an
# MSVC build finds an installed GTest package first.
find_package(GTest QUIET)
if(NOT GTest_FOUND)
  set(VORKAPLE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  if(NOT EXISTS ${VORKAPLE_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest not found: install it or set VORKAPLE_GTEST_SOURCE_DIR")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${VORKAPLE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main gmock)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()

# GoogleTest's header, parsed once per build rather than once per test source: it was most of a
# small test file's compile time. Every test source includes it anyway, so the precompiled header
# hides no missing include. The test programs reuse this target's header, so it is compiled with
# the same options as they are. Test sources are compiled with the optimisation of the code they
# test: an inline function compiled two ways gives two copies of it, and GCC may build a caller on
# what the copy it compiled leaves in the registers while the linker keeps the other.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vorkaple_test_pch.cpp CONTENT "")
add_library(vorkaple_test_pch OBJECT ${CMAKE_BINARY_DIR}/vorkaple_test_pch.cpp)
target_link_libraries(vorkaple_test_pch
  PRIVATE GTest::gmock GTest::gtest vorkaple_options)
target_precompile_headers(vorkaple_test_pch PRIVATE <gtest/gtest.h>)

# The callsign database, the country file and the real Cabrillo and ADIF logs as a test program sees them:
# Wine shows the root of the Linux file system as drive Z:.
if(CMAKE_CROSSCOMPILING)
  set(VORKAPLE_TEST_MASTER_SCP Z:${VORKAPLE_MASTER_SCP})
  set(VORKAPLE_TEST_CTY_DAT Z:${VORKAPLE_CTY_DAT})
  set(VORKAPLE_TEST_REAL_CABRILLO_LOGS Z:${VORKAPLE_REAL_CABRILLO_LOGS})
  set(VORKAPLE_TEST_REAL_ADIF_LOGS Z:${VORKAPLE_REAL_ADIF_LOGS})
else()
  set(VORKAPLE_TEST_MASTER_SCP ${VORKAPLE_MASTER_SCP})
  set(VORKAPLE_TEST_CTY_DAT ${VORKAPLE_CTY_DAT})
  set(VORKAPLE_TEST_REAL_CABRILLO_LOGS ${VORKAPLE_REAL_CABRILLO_LOGS})
  set(VORKAPLE_TEST_REAL_ADIF_LOGS ${VORKAPLE_REAL_ADIF_LOGS})
endif()

# A unit-test program of our own, which finds our sources and the fakes and fixtures of
# tests/support/. Each program is one CTest test that runs all its cases: a process per case cost
# more than the cases themselves (a sanitizer's start-up natively, about a second of Wine's for
# Windows). A failing case is named in the program's output, which CTest shows on failure.
# Windows programs run each in a Wine prefix and on an X display of its own
# (tools/run_in_wine.sh), so that CTest can run them side by side.
function(vorkaple_add_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name}
    PRIVATE ${arg_LIBRARIES} GTest::gmock GTest::gtest_main vorkaple_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_precompile_headers(${name} REUSE_FROM vorkaple_test_pch)
  # Test sources keep helpers of the same name in their anonymous namespaces: never batched.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name}
      COMMAND bash ${PROJECT_SOURCE_DIR}/tools/run_in_wine.sh $<TARGET_FILE:${name}> --gtest_color=no)
    set_tests_properties(${name} PROPERTIES LABELS "windows;${arg_LABELS}" TIMEOUT 600)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
  endif()
endfunction()
