# Run by CPack on its staging folder before it packs: strips the programs as Debian's own
# packages are stripped (dh_strip), leaving out the compiler's comment and note sections too.
# The build tree keeps the unstripped programs with their debug information.
find_program(STRIP_EXECUTABLE strip REQUIRED)
file(GLOB programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND ${STRIP_EXECUTABLE} --remove-section=.comment --remove-section=.note
                            --strip-unneeded ${program}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "strip failed on ${program}")
    endif()
endforeach()
if(NOT programs)
    message(FATAL_ERROR "no programs found to strip in ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
