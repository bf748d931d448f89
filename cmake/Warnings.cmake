# The warnings our own code is held to, as a target that our targets link: third-party code built
# beside ours (GoogleTest from source on Windows) keeps its own.
add_library(tarvik_warnings INTERFACE)
target_compile_options(tarvik_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

include(${CMAKE_CURRENT_LIST_DIR}/OwnTargets.cmake)

# Every compiled target of ours (cmake/OwnTargets.cmake) links tarvik_warnings. Called once, after
# the targets exist.
function(tarvik_apply_warnings dir)
    tarvik_own_targets(${dir} targets)
    foreach(target IN LISTS targets)
        target_link_libraries(${target} PRIVATE tarvik_warnings)
    endforeach()
endfunction()
