# The Debian package: `make package` (cpack in the build folder) writes
# deb/brevano_<version>-1_<arch>.deb. Its dependencies are the shared
# libraries the program links, found by dpkg-shlibdeps (dpkg-dev), and the
# SQLite driver Qt loads as a plug-in, which no link reveals.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brevano)
set(CPACK_PACKAGE_VENDOR "Brevano")
set(CPACK_PACKAGE_CONTACT "Brevano maintainers <maintainers@brevano.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "customers, delivery notes, quotes and invoices for a small business")
set(CPACK_PACKAGE_DESCRIPTION
    "Brevano keeps a small Italian business's customers, suppliers, carriers\n\
and price list, writes delivery notes (DDT) and quotes, turns them into\n\
invoices with their instalments, follows what is owed, issues tax receipts\n\
and prints all of it. Its windows and texts are in Italian.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# Qt's own Italian texts (file dialogs) and the fonts the prints measure with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation2")
include(CPack)
