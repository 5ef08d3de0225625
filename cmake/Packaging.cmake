# `make package`: a Debian package of the installed files (program, desktop entry, icon, manual
# page, software-centre description, licence). The library dependencies are worked out from the
# program by dpkg-shlibdeps; the programs it runs are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanti)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvanti developers")
set(CPACK_PACKAGE_CONTACT "The Orvanti developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Finnish day-ahead electricity prices on the desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanti shows today's and tomorrow's Finnish exchange (spot) prices of electricity per hour or per quarter hour: a colour-coded strip of the coming hours, a day chart with running averages and maxima, and a batch mode that exports the prices as tab-separated text. The prices come from the YLE teletext pages, fetched with curl.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVANTI_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "curl, xdg-utils")
include(CPack)
