# The Windows edition: the world, the scene on GDI, the resources compiled by windres, the Win32
# framework and the program, their tests (run under Wine by tests/windows/wine-run), the installer
# and the portable zip.
enable_language(RC)

# Unicode Win32 throughout; nothing older than Windows 7 is asked for.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# GoogleTest from Debian's sources, built for the target.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Each test program runs once under Wine, on its own X server, in the prefix that the
# wine.prefix test makes (one fresh prefix for the whole run).
set(TARVIK_WINEPREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/windows/wine-run)

add_subdirectory(world)
add_subdirectory(scene)
add_subdirectory(tests/world)
add_subdirectory(tests/scene)
add_subdirectory(res)
add_subdirectory(app/framework/win32)
add_subdirectory(app/win32)
