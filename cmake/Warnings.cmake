# The warnings our own code is held to, as a target that our targets link: third-party code built
# beside ours (GoogleTest from source on Windows) keeps its own.
add_library(tarvik_warnings INTERFACE)
target_compile_options(tarvik_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# Every compiled target defined in `dir` and the folders below it that belong to this source tree
# links tarvik_warnings. Called once, after the targets exist.
function(tarvik_apply_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            target_link_libraries(${target} PRIVATE tarvik_warnings)
        endif()
    endforeach()
    get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        cmake_path(IS_PREFIX TARVIK_SOURCE_ROOT "${folder}" NORMALIZE ours)
        if(ours)
            tarvik_apply_warnings(${folder})
        endif()
    endforeach()
endfunction()
