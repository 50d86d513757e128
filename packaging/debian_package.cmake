# The Debian package of the installed suite, made with `cpack -G DEB` from the
# build folder: ovencraftworks_<version>_<arch>.deb, installed to /usr, with
# no maintainer scripts (the programs create no files where they are
# installed, so removing the package leaves nothing behind).
set(OVENCRAFT_PACKAGE_MAINTAINER "The Ovencraftworks Kitchen <kitchen@ovencraftworks.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovencraftworks)
set(CPACK_PACKAGE_VENDOR "The Ovencraftworks Kitchen")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "home recipe collection for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION
  "Ovencraftworks holds 92 recipes for home-made baked goods in six categories:\n"
  "Snacks, Fudge and Candy, Muffins and Biscuits, Cookies, Cakes and Frosting,\n"
  "and Pies. Browse them on numbered menus on an 80x24 text screen, and print\n"
  "a whole category on a CUPS printer, a printer device or into a file.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The install then runs with this prefix and the package's staging folder as
# DESTDIR; the launcher finds /usr/lib/ovencraftworks from /usr/bin.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME ovencraftworks)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${OVENCRAFT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The optimised builds link the C++ runtime and libgcc into the programs:
# every hand-over starts a whole new program, and loading and relocating the
# shared runtime would be paid on each of those starts. The programs load
# libcups themselves when a printout first goes to CUPS. dpkg-shlibdeps sees
# neither, so libcups2 is named here, and the list for a system without it
# (CPack finds the libraries with dpkg-shlibdeps from dpkg-dev and needs `file`
# to tell the programs among the files) names only the C library and SQLite
# (SHELF's search) besides. The cookbook's typesetter sets its PDF in DejaVu,
# found through fontconfig.
# edit opens sensible-editor where neither VISUAL nor EDITOR is set.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcups2 (>= 2.4), fonts-dejavu-core, sensible-utils")
find_program(OVENCRAFT_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(OVENCRAFT_FILE file)
if(OVENCRAFT_DPKG_SHLIBDEPS AND OVENCRAFT_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libsqlite3-0 (>= 3.37), libcairo2, libpango-1.0-0, libpangocairo-1.0-0, libglib2.0-0, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
endif()
# Printing to the default destination needs a CUPS server set up.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
# bash loads the completion of the commands through bash-completion; import
# loads libcurl when it is given an address to fetch (dpkg-shlibdeps does not
# see it), and reads files without it; the cookbook's PDF takes the Chinese,
# Japanese and Korean of own recipes from the Noto CJK fonts, which
# fontconfig falls back on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion, libcurl4, fonts-noto-cjk")

include(CPack)
