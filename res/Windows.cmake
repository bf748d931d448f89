# The Windows edition's resources: the tables of Resources.cpp as a plain library, and the
# resource script with its icons, which windres compiles into each program that lists
# tarvik_rc_sources.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(MAGICK_CONVERT NAMES convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)

# The English texts, made from the desktop's catalogue at build time: one source for both.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(english_texts ${CMAKE_CURRENT_BINARY_DIR}/English.cpp)
add_custom_command(OUTPUT ${english_texts}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/ts-table
            ${CMAKE_CURRENT_SOURCE_DIR}/translations/tarvik_en.ts ${english_texts}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/ts-table ${CMAKE_CURRENT_SOURCE_DIR}/translations/tarvik_en.ts
    COMMENT "Making the English texts"
    VERBATIM)

add_library(tarvik_res STATIC Resources.cpp EnglishText.cpp ${english_texts})
tarvik_layer(tarvik_res res)

set(icon_source ${CMAKE_CURRENT_SOURCE_DIR}/icons/tarvik.svg)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)

# Each size drawn from the drawing itself; the palette images with 15 colours (or 255) and a
# transparent one, their transparency cut to the mask's on or off.
set(full_colour)
set(palette_16)
set(palette_256)
foreach(size 256 48 32 24 16)
    set(png ${icon_dir}/tarvik-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${icon_source} -o ${png}
        DEPENDS ${icon_source}
        COMMENT "Rendering the ${size}px icon"
        VERBATIM)
    if(NOT size EQUAL 256)
        list(APPEND full_colour ${png})
        foreach(colours 16 256)
            math(EXPR opaque "${colours} - 1")
            set(quantised ${icon_dir}/tarvik-${size}-${colours}.png)
            add_custom_command(OUTPUT ${quantised}
                COMMAND ${MAGICK_CONVERT} ${png} -channel A -threshold 50% +channel -colors ${opaque} ${quantised}
                DEPENDS ${png}
                VERBATIM)
            list(APPEND palette_${colours} ${quantised})
        endforeach()
    endif()
endforeach()

# Group 128: 4-bit, 8-bit, the 256-pixel PNG, 32-bit; each from 48 down to 16 pixels.
set(main_icon ${icon_dir}/tarvik.ico)
add_custom_command(OUTPUT ${main_icon}
    COMMAND ${ICOTOOL} -c -o ${main_icon} -b 4 ${palette_16} -b 8 ${palette_256}
            -r ${icon_dir}/tarvik-256.png -b 32 ${full_colour}
    DEPENDS ${palette_16} ${palette_256} ${full_colour} ${icon_dir}/tarvik-256.png
    COMMENT "Making tarvik.ico"
    VERBATIM)
# Group 130: 32 and 16 pixels at 4 bits, then at 8.
set(document_icon ${icon_dir}/tarvik-document.ico)
add_custom_command(OUTPUT ${document_icon}
    COMMAND ${ICOTOOL} -c -o ${document_icon}
            -b 4 ${icon_dir}/tarvik-32-16.png ${icon_dir}/tarvik-16-16.png
            -b 8 ${icon_dir}/tarvik-32-256.png ${icon_dir}/tarvik-16-256.png
    DEPENDS ${palette_16} ${palette_256}
    COMMENT "Making tarvik-document.ico"
    VERBATIM)
add_custom_target(tarvik_icons DEPENDS ${main_icon} ${document_icon})

set(rc_file ${CMAKE_CURRENT_SOURCE_DIR}/Tarvik.rc)
# What the script pulls in, for the program's directory to rebuild it by (source properties belong to
# the directory that compiles the source).
set(TARVIK_RC_DEPENDS "${main_icon};${document_icon};${CMAKE_CURRENT_SOURCE_DIR}/Tarvik.manifest;${CMAKE_CURRENT_SOURCE_DIR}/Resource.h;${CMAKE_CURRENT_SOURCE_DIR}/Version.h" PARENT_SCOPE)
# windres finds the icons and the manifest on its include path.
set(TARVIK_RC_INCLUDES ${icon_dir} ${CMAKE_CURRENT_SOURCE_DIR} PARENT_SCOPE)
set(TARVIK_RC_FILE ${rc_file} PARENT_SCOPE)
