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
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/windows/wine-run --prefix ${TARVIK_WINEPREFIX})

# Debian's header-only libraries, for the solver and the command-line tool. Their folders under
# /usr/include are linked one by one into the build tree, so that the cross compiler sees them
# without the host's C library headers beside them.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder CLI nlohmann stb)
    file(MAKE_DIRECTORY ${host_headers})
    file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
endforeach()
add_library(Eigen3::Eigen INTERFACE IMPORTED)
target_include_directories(Eigen3::Eigen SYSTEM INTERFACE /usr/include/eigen3)
foreach(library CLI11::CLI11 nlohmann_json::nlohmann_json stb::stb)
    add_library(${library} INTERFACE IMPORTED)
    target_include_directories(${library} SYSTEM INTERFACE ${host_headers})
endforeach()
find_package(Threads REQUIRED)
# zlib, for the PNG writer, linked in like everything else.
set(ZLIB_USE_STATIC_LIBS ON)

add_subdirectory(world)
add_subdirectory(scene)
add_subdirectory(solver)
add_subdirectory(tools)
add_subdirectory(tests/world)
add_subdirectory(tests/scene)
add_subdirectory(res)
add_subdirectory(app)
add_subdirectory(tests/framework)
add_subdirectory(tests/layers)

# make windows-package: the installer (NSIS, 64-bit) and the portable zip, in the build folder.
find_program(MAKENSIS makensis REQUIRED)
set(TARVIK_SETUP ${CMAKE_BINARY_DIR}/tarvik-${PROJECT_VERSION}-setup.exe)
set(TARVIK_ZIP ${CMAKE_BINARY_DIR}/tarvik-${PROJECT_VERSION}-windows-x64.zip)
set(package_dir ${CMAKE_BINARY_DIR}/package)
# The texts that travel with the program, with CR LF line ends (Windows' Notepad of old reads no
# other): the read-me, the licence and the third-party notices, and both of the last one after
# the other for the installer's licence page.
set(readme ${package_dir}/README.txt)
set(licence ${package_dir}/LICENSE.txt)
set(notices ${package_dir}/THIRD-PARTY-NOTICES.txt)
set(licence_page ${package_dir}/licence-page.txt)
set(package_texts)
foreach(pair "res/package/README-windows.txt|${readme}" "LICENSE|${licence}"
             "res/package/THIRD-PARTY-NOTICES.txt|${notices}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 text)
    add_custom_command(OUTPUT ${text}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
        COMMAND sed -e "s/$/\\r/" ${CMAKE_SOURCE_DIR}/${source} > ${text}
        DEPENDS ${CMAKE_SOURCE_DIR}/${source}
        VERBATIM)
    list(APPEND package_texts ${text})
endforeach()
add_custom_command(OUTPUT ${licence_page}
    COMMAND ${CMAKE_COMMAND} -E cat ${licence} ${notices} > ${licence_page}
    DEPENDS ${licence} ${notices}
    VERBATIM)
add_custom_command(OUTPUT ${TARVIK_SETUP}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION} -DOUTFILE=${TARVIK_SETUP}
            -DPROGRAM=$<TARGET_FILE:tarvik> -DSTRATEGY_TOOL=$<TARGET_FILE:tarvik-strategy> -DSOLUTION=${CMAKE_SOURCE_DIR}/data/solution.txt
            -DREADME=${readme} -DLICENCE=${licence} -DNOTICES=${notices} -DLICENCE_PAGE=${licence_page}
            -DICON=${CMAKE_BINARY_DIR}/res/icons/tarvik.ico
            ${CMAKE_SOURCE_DIR}/res/package/tarvik.nsi
    DEPENDS tarvik tarvik-strategy ${package_texts} ${licence_page} ${CMAKE_SOURCE_DIR}/res/package/tarvik.nsi
            ${CMAKE_SOURCE_DIR}/data/solution.txt
    COMMENT "Making the installer"
    VERBATIM)
add_custom_command(OUTPUT ${TARVIK_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}/tarvik
    COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/tarvik
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tarvik> $<TARGET_FILE:tarvik-strategy> ${CMAKE_SOURCE_DIR}/data/solution.txt
            ${package_texts}
            ${package_dir}/tarvik
    COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir} ${CMAKE_COMMAND} -E tar cf ${TARVIK_ZIP} --format=zip tarvik
    DEPENDS tarvik tarvik-strategy ${package_texts} ${CMAKE_SOURCE_DIR}/data/solution.txt
    COMMENT "Making the portable zip"
    VERBATIM)
add_custom_target(windows-package DEPENDS ${TARVIK_SETUP} ${TARVIK_ZIP})

add_subdirectory(tests/windows)
