# Installation under a prefix (normally /usr) and the Debian package built from it (scripts/package).
#
#   bin/tessaro, bin/tessaro-cli
#   share/applications/tessaro.desktop              the desktop menu entry
#   share/icons/hicolor/scalable/apps/tessaro.svg   its icon
#   share/tessaro/LANGUAGE/                         the shipped language files and flag pictures
#   share/man/man1/tessaro.1.gz, tessaro-cli.1.gz
#   share/doc/tessaro/copyright, changelog.gz
#
# An executable in <prefix>/bin beside <prefix>/share/tessaro knows it is installed and keeps each
# user's files in $XDG_DATA_HOME/Tessaro (src/shell/Base_Folder.h).

# The package version is the configurator's own version, as the About window and
# `tessaro-cli --version` show it.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shell/Version_Check.h version_line
     REGEX "Configurator_Version = \"[0-9.]+\"")
string(REGEX MATCH "[0-9]+\\.[0-9]+" TESSARO_VERSION "${version_line}")
if(NOT TESSARO_VERSION)
    message(FATAL_ERROR "cannot read Configurator_Version from src/shell/Version_Check.h")
endif()

set(TESSARO_PACKAGE_MAINTAINER "Quellon <support@quellon.example>"
    CACHE STRING "Maintainer of the Debian package: name and mail address")
# The changelog's date: SOURCE_DATE_EPOCH when set (reproducible builds), else the time of configuring.
string(TIMESTAMP TESSARO_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(package_dir ${CMAKE_BINARY_DIR}/packaging)
set(VERSION ${TESSARO_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/packaging/tessaro.1 ${package_dir}/tessaro.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tessaro-cli.1 ${package_dir}/tessaro-cli.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${package_dir}/changelog @ONLY)

# Manual pages and the changelog are installed compressed (gzip -n: no name or time stamp inside, so
# the same sources give the same package).
set(compressed)
foreach(file tessaro.1 tessaro-cli.1 changelog)
    add_custom_command(OUTPUT ${package_dir}/${file}.gz
        COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$1.gz\"" sh ${package_dir}/${file}
        DEPENDS ${package_dir}/${file} VERBATIM)
    list(APPEND compressed ${package_dir}/${file}.gz)
endforeach()

# Shipped languages: shipped_language_files (lang/*.lng, lang/*.bmp) and generated_language_files (the
# English.lng written by tessaro-cli when lang/ has none), both set in the top-level CMakeLists.txt,
# which also copies them into the build's LANGUAGE folder.
add_custom_target(package_files ALL DEPENDS ${compressed})

if(TARGET tessaro-cli)
    install(TARGETS tessaro-cli RUNTIME DESTINATION bin)
endif()
if(TARGET tessaro)
    install(TARGETS tessaro RUNTIME DESTINATION bin)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/tessaro.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/tessaro.svg DESTINATION share/icons/hicolor/scalable/apps)
    install(FILES ${package_dir}/tessaro.1.gz DESTINATION share/man/man1)
endif()
install(FILES ${package_dir}/tessaro-cli.1.gz DESTINATION share/man/man1)
install(FILES ${shipped_language_files} ${generated_language_files} DESTINATION share/tessaro/LANGUAGE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/tessaro)
install(FILES ${package_dir}/changelog.gz DESTINATION share/doc/tessaro)

# ---- the Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VERSION ${TESSARO_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${TESSARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tessaro_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # Depends: from the shared libraries the programs link
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurator of the S7comm to BACnet protocol converter")
# The extended description below the summary; CPack indents each line by one blank, and a line "."
# separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessaro configures the BACnet Slave / S7comm converter (SW48215), a gateway
that polls variables of S7-family PLCs over S7comm and presents them as a
BACnet slave device (BACnet/IP or MS/TP). Technicians edit the communication
parameters, the S7comm access table and the BACnet object table, export an EDE
file for BACnet clients and compile the converter's memory images.
.
The package holds the desktop program tessaro and the command-line tool
tessaro-cli, which checks, builds and exports configurations from a terminal.")
include(CPack)
