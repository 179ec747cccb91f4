# Runs before project(): prefers clang unless the user has named a compiler.
if(NOT DEFINED CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
    find_program(VORTANE_CLANG NAMES clang++-19 clang++)
    if(VORTANE_CLANG)
        set(CMAKE_CXX_COMPILER "${VORTANE_CLANG}")
    endif()
endif()
