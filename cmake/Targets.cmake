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

# dr_test(NAME DIR [DEPS ...]): one GoogleTest executable of every .cpp under DIR, each test
# registered with CTest. The shared main (tests/support/TestMain.cpp) picks the SDL drivers.
function(dr_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dr_test_support GTest::gtest GTest::gmock)
  dr_warnings(${name})
  dr_precompiled_headers(${name} tests)
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60)
endfunction()
