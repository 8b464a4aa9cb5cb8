# What `cmake --install` puts where, and the Debian package that CPack makes of it
# (scripts/package: build/package/karvelon_<version>_<arch>.deb).

# The package takes the program as it was built: cpack must not build the whole tree (the
# tests included) before it installs, nor rebuild it under a running test suite.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The changelog's newest entry names the version it describes, so it must be this one.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog KARVELON_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KARVELON_CHANGELOG_TOP MATCHES "^karvelon \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with '${KARVELON_CHANGELOG_TOP}': "
                      "add an entry for version ${PROJECT_VERSION} on top")
endif()

# The manual page and the changelog go in compressed, as Debian keeps them: best compression,
# and no file name or time stamp inside, so that the same sources give the same package.
set(KARVELON_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
configure_file(doc/karvelon.1 ${KARVELON_DOC_DIR}/karvelon.1 @ONLY)
set(KARVELON_GZIPPED "")
foreach(pair "${KARVELON_DOC_DIR}/karvelon.1|karvelon.1.gz"
             "${CMAKE_CURRENT_LIST_DIR}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${KARVELON_DOC_DIR}/${to}
                     COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${from} ${KARVELON_DOC_DIR}/${to}
                     DEPENDS ${from} VERBATIM)
  list(APPEND KARVELON_GZIPPED ${KARVELON_DOC_DIR}/${to})
endforeach()
add_custom_target(karvelon_docs ALL DEPENDS ${KARVELON_GZIPPED})

install(TARGETS karvelon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What a first start copies into an empty data folder; the language file's sources stay behind.
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/karvelon PATTERN texts EXCLUDE)
install(FILES ${KARVELON_DOC_DIR}/karvelon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${CMAKE_CURRENT_LIST_DIR}/copyright ${KARVELON_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME karvelon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KARVELON developers <karvelon@example.org>")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race management for slot-car tracks")
set(CPACK_PACKAGE_DESCRIPTION
    "Lap counting over the serial lap-counter interface for tracks of two to eight
lanes, trainings, races by time and by laps with start lights and track calls,
qualifying and heat series with lane rotation, results on the screen, on a
CUPS printer or in text files, and a live race page for browsers on the club's
network. It runs in an 80x25 text terminal and comes with a simulated
interface, so that it can be tried without a track.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # karvelon_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends from the libraries the binary links
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
