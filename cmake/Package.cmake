# cpack -G DEB: dilumix_<version>_<arch>.deb from the install above, its library dependencies
# found by dpkg-shlibdeps, what it reads or loads at run time named by hand: the Hershey and
# DejaVu fonts, and SDL2, loaded when the window display opens.
# A placeholder until the project has a mail address of its own.
set(DLX_PACKAGE_MAINTAINER "Dilumix team <dilumix@example.org>" CACHE STRING "The Debian package's Maintainer field")
set(CPACK_PACKAGE_NAME dilumix)
set(CPACK_PACKAGE_VENDOR "Dilumix team")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weld metal prediction for stainless and dissimilar joints")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${DLX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data, fonts-dejavu-core, libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Dilumix predicts the weld metal of a stainless or dissimilar joint from the
two base materials, the filler metal, the share of each base material and the
dilution: the mixed analysis, the chromium and nickel equivalents, the phase
field, ferrite per cent and ferrite number in the classic constitution diagram,
the DeLong and the WRC-1992 diagram, the crack and embrittlement zones and the
pitting-resistance indices.
.
It is a full-screen terminal program with two material databases, report
printing and hard copies of the diagrams, and comes with the command-line tools
dlx_calc (the prediction for scripts), dlx_exp and dlx_imp (database exchange
files) and dlx_prnview (printer output back to pictures).")
include(CPack)
