# Where the programs and their shared files go (GNUInstallDirs), and the shared files staged
# in the build tree's share/dilumix: every program of the build tree lies one folder below its
# top, so the programs find them the same way there as installed.
set(CMAKE_INSTALL_DOCDIR share/doc/dilumix CACHE PATH "Documentation (share/doc/dilumix)")
include(GNUInstallDirs)
set(DLX_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/dilumix)
# Compiled into the programs: share/dilumix seen from bin/, whatever the prefix or DESTDIR.
file(RELATIVE_PATH DLX_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/dilumix)
# Programs that only other programs run (dlx_picture) live in libexec/dilumix, found alike.
set(DLX_HELPER_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/dilumix)
file(RELATIVE_PATH DLX_HELPERS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dilumix)
file(RELATIVE_PATH DLX_DATA_FROM_HELPERS ${CMAKE_INSTALL_FULL_LIBEXECDIR}/dilumix ${CMAKE_INSTALL_FULL_DATADIR}/dilumix)

set(DLX_SHARED_FILES ENGLISH.TXT DEUTSCH.TXT BASEMAT.ASC FILLER.ASC DILUMIX.DFT)
set(staged)
foreach(name IN LISTS DLX_SHARED_FILES)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/share/dilumix/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/${name} ${PROJECT_BINARY_DIR}/share/dilumix/${name}
                     DEPENDS ${PROJECT_SOURCE_DIR}/data/${name} VERBATIM)
  list(APPEND staged ${PROJECT_BINARY_DIR}/share/dilumix/${name})
endforeach()
add_custom_target(dlx_shared_data ALL DEPENDS ${staged})
