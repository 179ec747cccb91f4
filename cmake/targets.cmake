# The standard and third-party headers that nearly every source needs, compiled once for all targets.
set(precompiled_headers
    <algorithm> <array> <cmath> <concepts> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant>
    <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/precompiled.cpp" CONTENT "")
add_library(precompiled OBJECT "${PROJECT_BINARY_DIR}/precompiled.cpp")
target_link_libraries(precompiled PRIVATE fmt::fmt glm::glm)
target_precompile_headers(precompiled PRIVATE ${precompiled_headers})
set_target_properties(precompiled PROPERTIES CXX_COMPILER_LAUNCHER "")

# The compiled header records its own path. ccache hashes this file instead, so that checkouts share their results.
file(SHA256 /usr/include/fmt/core.h fmt_hash)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CMakeFiles/precompiled.dir/cmake_pch.hxx.pch.sum"
     CONTENT "${precompiled_headers} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_hash} ${glm_VERSION}")

function(vortane_add_sources target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    target_sources(${target} PRIVATE ${sources})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# A library of every source in the current folder. LINKS are the project's targets that it builds on;
# WRAPS are outside libraries, which stay out of its headers.
function(vortane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;WRAPS")
    add_library(${name} STATIC)
    vortane_add_sources(${name} "${CMAKE_CURRENT_SOURCE_DIR}")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC fmt::fmt glm::glm ${arg_LINKS} PRIVATE ${arg_WRAPS})
endfunction()

# Adds every sub-folder that holds a CMakeLists.txt.
function(vortane_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        get_filename_component(folder "${list}" DIRECTORY)
        add_subdirectory("${folder}")
    endforeach()
endfunction()

# A test program of every source in the current folder.
function(vortane_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
    add_executable(${name})
    vortane_add_sources(${name} "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${name} PRIVATE test_support GTest::gtest_main ${arg_LINKS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# A program built from `main.cpp` of the current folder, over a library of every other source there, which its
# tests link too. LINKS and WRAPS are as for vortane_library; INCLUDES is the folder that the sources' includes start
# from, when it is not src/.
function(vortane_program name library)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "INCLUDES" "LINKS;WRAPS")
    add_library(${library} STATIC)
    vortane_add_sources(${library} "${CMAKE_CURRENT_SOURCE_DIR}")
    get_target_property(sources ${library} SOURCES)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    set_property(TARGET ${library} PROPERTY SOURCES ${sources})
    target_include_directories(${library} PUBLIC "${PROJECT_SOURCE_DIR}/src" ${arg_INCLUDES})
    target_link_libraries(${library} PUBLIC fmt::fmt glm::glm ${arg_LINKS} PRIVATE ${arg_WRAPS})

    add_executable(${name} main.cpp)
    target_precompile_headers(${name} REUSE_FROM precompiled)
    target_link_libraries(${name} PRIVATE ${library} ${arg_WRAPS})
endfunction()
