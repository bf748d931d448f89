# The layers and what each may include. Sources include our headers by their path from the top of
# the tree ("world/World.h", "app/framework/View.h"); a target is compiled against a folder of its
# own in the build tree, its layer's view, which holds links to its own folders and to those of the
# layers below it and to nothing else. So a scene source that includes "solver/Iterate.h" does not
# compile, whatever the libraries linked.
#
# Needs TARVIK_SOURCE_ROOT, the top of the source tree.
include(${CMAKE_CURRENT_LIST_DIR}/OwnTargets.cmake)

set(TARVIK_LAYERS)
macro(tarvik_define_layer layer)
    cmake_parse_arguments(definition "" "" "FOLDERS;USES" ${ARGN})
    set(TARVIK_LAYER_${layer}_FOLDERS ${definition_FOLDERS})
    set(TARVIK_LAYER_${layer}_USES ${definition_USES})
    list(APPEND TARVIK_LAYERS ${layer})
endmacro()
#                   layer      its folders           the layers it builds on
tarvik_define_layer(world     FOLDERS world)
tarvik_define_layer(res       FOLDERS res)
tarvik_define_layer(scene     FOLDERS scene         USES world)
tarvik_define_layer(solver    FOLDERS solver        USES world)
# The framework's views draw the scene, and its commands and texts are the program's resources; it
# never sees the program's own classes in app/.
tarvik_define_layer(framework FOLDERS app/framework USES scene res)
tarvik_define_layer(app       FOLDERS app           USES framework scene res)
# The tool renders scenes and plots with the scene's drawing, and prints the program's version and
# texts.
tarvik_define_layer(tools     FOLDERS tools         USES solver scene res)
# The page plays the scene; its strategy lab runs the solver.
tarvik_define_layer(web       FOLDERS web           USES scene solver)

# The folders `layer` may see: its own and, transitively, those of the layers it builds on.
function(tarvik_layer_folders layer out)
    if(NOT layer IN_LIST TARVIK_LAYERS)
        message(FATAL_ERROR "No layer named ${layer} (cmake/Layers.cmake has: ${TARVIK_LAYERS})")
    endif()
    set(folders ${TARVIK_LAYER_${layer}_FOLDERS})
    foreach(used IN LISTS TARVIK_LAYER_${layer}_USES)
        tarvik_layer_folders(${used} below)
        list(APPEND folders ${below})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Makes (or brings up to date) the folder `view` with one link per folder, leaving out a folder that
# lies inside another of the list (app/framework when app is there).
function(tarvik_make_view view folders)
    set(links)
    foreach(folder IN LISTS folders)
        set(covered FALSE)
        foreach(other IN LISTS folders)
            if(NOT other STREQUAL folder AND folder MATCHES "^${other}/")
                set(covered TRUE)
            endif()
        endforeach()
        if(NOT covered)
            list(APPEND links ${folder})
        endif()
    endforeach()
    list(SORT links)
    # Only a changed list remakes the view (removing a link leaves what it points to alone).
    set(manifest "${view}.folders")
    if(EXISTS ${view} AND EXISTS ${manifest})
        file(READ ${manifest} made)
        if(made STREQUAL "${links}")
            return()
        endif()
    endif()
    file(REMOVE_RECURSE ${view})
    foreach(link IN LISTS links)
        cmake_path(GET link PARENT_PATH parent)
        file(MAKE_DIRECTORY ${view}/${parent})
        file(CREATE_LINK ${TARVIK_SOURCE_ROOT}/${link} ${view}/${link} SYMBOLIC)
    endforeach()
    file(WRITE ${manifest} "${links}")
endfunction()

# tarvik_layer(<target> <layer> [TESTS])
# Compiles `target` against its layer's view; TESTS adds the tests' own folders (their shared
# helpers), for the tests and benchmarks of that layer.
function(tarvik_layer target layer)
    cmake_parse_arguments(option "TESTS" "" "" ${ARGN})
    tarvik_layer_folders(${layer} folders)
    set(name ${layer})
    if(option_TESTS)
        list(APPEND folders tests)
        set(name ${layer}-tests)
    endif()
    set(view ${CMAKE_BINARY_DIR}/layers/${name})
    tarvik_make_view(${view} "${folders}")
    target_include_directories(${target} PRIVATE ${view})
    set_target_properties(${target} PROPERTIES TARVIK_LAYER ${name})
endfunction()

# Every compiled target of ours (cmake/OwnTargets.cmake) has a layer, and none is given the whole
# tree, which would undo the layers. Targets made only of generated files (Qt's compiled
# resources) include nothing of ours. Called once, after the targets exist.
function(tarvik_check_layers dir)
    cmake_path(NORMAL_PATH TARVIK_SOURCE_ROOT OUTPUT_VARIABLE root)
    string(REGEX REPLACE "/$" "" root "${root}")
    tarvik_own_targets(${dir} targets)
    foreach(target IN LISTS targets)
        foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
            get_target_property(folders ${target} ${property})
            foreach(folder IN LISTS folders)
                cmake_path(NORMAL_PATH folder)
                string(REGEX REPLACE "/$" "" folder "${folder}")
                if(folder STREQUAL root)
                    message(FATAL_ERROR "${target} is given the whole tree to include from: "
                        "give it its layer with tarvik_layer() instead (cmake/Layers.cmake)")
                endif()
            endforeach()
        endforeach()
        get_target_property(layer ${target} TARVIK_LAYER)
        if(layer)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${source}" generated)
            if(NOT generated)
                message(FATAL_ERROR "${target} has no layer: give it one with tarvik_layer() (cmake/Layers.cmake)")
            endif()
        endforeach()
    endforeach()
endfunction()
