# What a distribution and a software centre read about Tarvik: the AppStream metainfo, the
# copyright file and the changelog, installed where Debian and AppStream look for them.
include(GNUInstallDirs)

include(${CMAKE_CURRENT_LIST_DIR}/ProjectInfo.cmake)

set(package_sources ${PROJECT_SOURCE_DIR}/res/package)
set(package_build ${PROJECT_BINARY_DIR}/package)

configure_file(${package_sources}/tarvik.metainfo.xml.in ${package_build}/${TARVIK_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${package_build}/${TARVIK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The changelog's newest entry names the version being built; a release without its entry is
# a slip worth hearing about at once.
file(STRINGS ${package_sources}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tarvik \\(${PROJECT_VERSION}\\) ")
    message(WARNING "res/package/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${package_build}/changelog.gz
    COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${package_sources}/changelog > ${package_build}/changelog.gz
    DEPENDS ${package_sources}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(package_changelog ALL DEPENDS ${package_build}/changelog.gz)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tarvik)
install(FILES ${package_sources}/copyright ${package_build}/changelog.gz DESTINATION ${doc_dir})
