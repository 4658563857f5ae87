# Helpers that keep the per-folder CMake files one line long.

option(DR_PRECOMPILED_HEADERS "Precompile the outside headers most files include" ON)

# Warnings on our own code only; errors only when DR_WARNINGS_AS_ERRORS is on (./check and CI), so a
# plain CMake build of any type with any compiler still builds.
function(dr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # GCC 12 reports -Wrestrict inside libstdc++'s string code at -O3 where no overlap can occur
  # (a known false positive of that release); it says nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # With the standard headers precompiled, the same false positive of that string code comes out
    # under the two related names as well (-Wno-restrict no longer covers them).
    if(DR_PRECOMPILED_HEADERS)
      target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
    endif()
  endif()
  if(DR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled headers: the outside headers that most of our files include (the standard library,
# GLM, nlohmann-json, GoogleTest), parsed once per tree instead of once per file; that parsing was
# most of each file's compile time. One header set for the code and one for the tests, each compiled
# once by a small target of its own and reused by every library and program of its kind. A file that
# forgets one of these includes still builds here; DR_PRECOMPILED_HEADERS=OFF shows it.
set(DR_PCH_code <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
                <optional> <string> <string_view> <unordered_map> <vector>
                <glm/geometric.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>
                <nlohmann/json.hpp>)
set(DR_PCH_tests ${DR_PCH_code} <gtest/gtest.h>)

# dr_precompiled_headers(TARGET code|tests): TARGET reuses that set's precompiled headers. Warnings
# stay those of dr_warnings: a header set compiled with other flags would be refused (-Winvalid-pch,
# an error under DR_WARNINGS_AS_ERRORS) instead of being used wrongly.
function(dr_precompiled_headers target set)
  if(NOT DR_PRECOMPILED_HEADERS)
    return()
  endif()
  set(owner dr_pch_${set})
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
    target_link_libraries(${owner} PRIVATE glm::glm nlohmann_json::nlohmann_json spdlog::spdlog)
    if(set STREQUAL "tests")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${owner} PRIVATE ${DR_PCH_${set}})
    dr_warnings(${owner})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# dr_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
# A folder with headers only becomes an INTERFACE library.
function(dr_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    dr_warnings(${name})
    dr_precompiled_headers(${name} code)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Test programs compile their files in batches: one generated file includes several test files, so
# what they share (GoogleTest, the game's headers and their inline code) is compiled once a batch
# instead of once a file; that was most of a tree's build. Two files of one batch that define the
# same name in their anonymous namespaces stop the build with a redefinition error: give such a file
# SKIP_UNITY_BUILD_INCLUSION (it is then compiled on its own) or rename one of the two.
set(DR_TEST_BATCH_SIZE 8 CACHE STRING "Test files compiled together as one (1: each on its own)")

# dr_batch_sources(TARGET LIST_VAR): replaces the sources in LIST_VAR by batch files. They name their
# files relative to the checkout, so a batch reads the same in every clone and ccache reuses it.
function(dr_batch_sources target list_var)
  set(single)
  set(batched)
  foreach(src IN LISTS ${list_var})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip OR DR_TEST_BATCH_SIZE LESS_EQUAL 1)
      list(APPEND single ${src})
    else()
      list(APPEND batched ${src})
    endif()
  endforeach()
  list(SORT batched)
  list(LENGTH batched count)
  set(result ${single})
  set(first 0)
  while(first LESS count)
    list(SUBLIST batched ${first} ${DR_TEST_BATCH_SIZE} members)
    list(LENGTH members size)
    if(size EQUAL 1)
      list(APPEND result ${members})
    else()
      set(text "// Generated by dr_batch_sources (cmake/Targets.cmake): one compile for these test files.\n")
      foreach(src IN LISTS members)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
        string(APPEND text "#include \"${rel}\"\n")
      endforeach()
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${target}_${first}.cpp)
      # Written only when it changes, so configuring again rebuilds nothing.
      set(old "")
      if(EXISTS ${batch})
        file(READ ${batch} old)
      endif()
      if(NOT old STREQUAL text)
        file(WRITE ${batch} "${text}")
      endif()
      list(APPEND result ${batch})
    endif()
    math(EXPR first "${first} + ${DR_TEST_BATCH_SIZE}")
  endwhile()
  set(${list_var} ${result} PARENT_SCOPE)
endfunction()

# dr_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR, each test
# registered with CTest. The shared main (tests/support/TestMain.cpp) picks the SDL drivers.
function(dr_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  dr_batch_sources(${name} sources)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dr_test_support GTest::gtest GTest::gmock)
  dr_warnings(${name})
  # In a batch the test files are included files, and GCC takes a fixture in their anonymous
  # namespace for one in a header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  dr_precompiled_headers(${name} tests)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60)
endfunction()
