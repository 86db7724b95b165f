# vorn_library(<target> <folder> [LAYER] [DEPS targets...] [PRIVATE_DEPS libs...])
# Builds every .cpp under <folder> into one library. Its headers are reachable as "<folder>/X.h"
# only through an include root private to the target, so an include of a folder the target does
# not depend on fails to compile. LAYER: the .cpp files of every sub-folder instead, for a layer
# whose parts call each other both ways (the game's session controller, popups, level root and
# mechanics); headers stay "<folder>/<sub-folder>/X.h".
function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
endfunction()

function(vorn_library target folder)
  cmake_parse_arguments(A "LAYER" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_LAYER)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  if(NOT srcs)
    # Header-only folder.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${A_DEPS} ${A_PRIVATE_DEPS})
    return()
  endif()
  add_library(${target} ${srcs})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  vorn_warnings(${target})
endfunction()

# What every test program and the precompiled header they share are compiled with.
function(vorn_test_flags target)
  # _REENTRANT comes with SDL to some of them; glibc ignores it, the shared header must match.
  target_compile_definitions(${target} PRIVATE VORN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" _REENTRANT)
  vorn_warnings(${target})
  # Through a precompiled header GCC 12 loses the system-header status of the standard library
  # and reports its known false positives inside std::string as if they were ours.
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  # Test code itself (not the engine it tests) builds at -O1 with line tables: half the compile
  # time of -O2 -g, and backtraces still name the line.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
endfunction()

# vorn_test(<name> <folder under tests/> DEPS targets...)
# One GoogleTest program per source folder; the working directory is the repository root so
# tests find assets/ and tests/fixtures/.
function(vorn_test name folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vorn_testing GTest::gtest GTest::gtest_main)
  vorn_test_flags(${name})
  # GoogleTest and gmock are parsed once for every test program.
  if(NOT TARGET vorn_test_pch)
    add_library(vorn_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/test-pch.cpp)
    target_link_libraries(vorn_test_pch PRIVATE GTest::gtest GTest::gmock)
    vorn_test_flags(vorn_test_pch)
    target_precompile_headers(vorn_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM vorn_test_pch)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()

# Adds every sub-folder of the current folder that holds a CMakeLists.txt (one target each).
function(vorn_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
