# Who makes Tarvik and where it lives: read by the package, its metadata and their tests.
set(TARVIK_MAINTAINER "Tarvik developers <tarvik@users.noreply.github.com>" CACHE STRING
    "Maintainer of the package, as \"Name <address>\"")
set(TARVIK_HOMEPAGE "https://github.com/tarvik/tarvik" CACHE STRING "The project's home page")
set(TARVIK_SCREENSHOT_URL "https://raw.githubusercontent.com/tarvik/tarvik/main/doc/screenshots" CACHE STRING
    "Where the pictures of doc/screenshots are published, for the software centres")
# The AppStream component id, in reverse-DNS form after the home page.
set(TARVIK_APPSTREAM_ID "io.github.tarvik.tarvik")

if(NOT TARVIK_MAINTAINER MATCHES "^[^<>]+ <([^<> ]+@[^<> ]+)>$")
    message(FATAL_ERROR "TARVIK_MAINTAINER must read \"Name <address>\", not \"${TARVIK_MAINTAINER}\"")
endif()
set(TARVIK_CONTACT_ADDRESS ${CMAKE_MATCH_1})
