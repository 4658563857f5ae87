# Every outside library, found the way that works on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Debian's BulletConfig.cmake is broken: module mode, wrapped in our own target, headers as SYSTEM.
find_package(Bullet REQUIRED)
add_library(dr_bullet INTERFACE)
target_include_directories(dr_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(dr_bullet INTERFACE ${BULLET_LIBRARIES})

if(DR_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(DR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
