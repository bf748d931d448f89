# Manual pages tarvik(1) and tarvik-strategy(1), made at build time by help2man from the programs'
# own --help, so that they stay in step with the options. What help cannot say (exit statuses, the
# solution format, examples) comes from res/man/<program>.h2m. Installed gzipped, as Debian wants.
include(GNUInstallDirs)
find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
if(NOT HELP2MAN_EXECUTABLE OR NOT GZIP_EXECUTABLE)
    message(WARNING "help2man or gzip not found: the manual pages are not built (scripts/install-deps installs them)")
    return()
endif()

set(TARVIK_MAN_SOURCE_DIR ${PROJECT_SOURCE_DIR}/res/man)
set(TARVIK_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(tarvik_man_pages)

# tarvik_add_man_page(<target> COMMAND <what help2man runs> [VERSION_STRING <text>])
function(tarvik_add_man_page target)
    cmake_parse_arguments(PARSE_ARGV 1 page "" "COMMAND;VERSION_STRING" "")
    set(include_file ${TARVIK_MAN_SOURCE_DIR}/${target}.h2m)
    set(page_file ${TARVIK_MAN_DIR}/${target}.1)
    set(version_option)
    if(page_VERSION_STRING)
        set(version_option "--version-string=${page_VERSION_STRING}")
    endif()
    add_custom_command(OUTPUT ${page_file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVIK_MAN_DIR}
        # The programs need no display for --help, but a Qt program may still look for one.
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${HELP2MAN_EXECUTABLE} --no-info --no-discard-stderr --section=1
                --include=${include_file} ${version_option} --output=${page_file} ${page_COMMAND}
        COMMAND ${GZIP_EXECUTABLE} -9 -n -f -k ${page_file}
        DEPENDS ${target} ${include_file} ${page_DEPENDS} ${TARVIK_MAN_SOURCE_DIR}/strategy-help
        COMMENT "Writing the manual page ${target}(1)"
        VERBATIM)
    set(tarvik_man_pages ${tarvik_man_pages} ${page_file}.gz PARENT_SCOPE)
endfunction()

if(TARGET tarvik)
    tarvik_add_man_page(tarvik COMMAND $<TARGET_FILE:tarvik>)
endif()
if(TARGET tarvik-strategy)
    # Its help is gathered subcommand by subcommand.
    tarvik_add_man_page(tarvik-strategy
        COMMAND "'${TARVIK_MAN_SOURCE_DIR}/strategy-help' '$<TARGET_FILE:tarvik-strategy>'")
endif()

if(tarvik_man_pages)
    add_custom_target(man_pages ALL DEPENDS ${tarvik_man_pages})
    install(FILES ${tarvik_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
