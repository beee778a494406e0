# `cmake --install`: the five programs in bin/, dlx_picture in libexec/dilumix, what they read at run time in share/dilumix,
# the documents in share/doc/dilumix, the man pages, the desktop entry and its icon.
set(DLX_PROGRAMS dilumix dlx_exp dlx_imp dlx_calc dlx_prnview)
install(TARGETS ${DLX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Not a program for users: dlx_calc --png runs it.
install(TARGETS dlx_picture RUNTIME DESTINATION ${DLX_HELPER_INSTALL_DIR})
list(TRANSFORM DLX_SHARED_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/ OUTPUT_VARIABLE shared_sources)
install(FILES ${shared_sources} DESTINATION ${DLX_DATA_INSTALL_DIR})

# Man pages and the changelog compressed as Debian wants them; man-db and mandoc read them so.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(DLX_MAN_PAGES)
set(compressed)
foreach(program IN LISTS DLX_PROGRAMS)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(out ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                     COMMAND ${GZIP_PROGRAM} -9nc ${page} > ${out}
                     DEPENDS ${page})
  list(APPEND DLX_MAN_PAGES ${page})
  list(APPEND compressed ${out})
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
                   COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(dlx_compressed_docs ALL DEPENDS ${compressed} ${changelog})
install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/MATERIALS.md
              ${PROJECT_SOURCE_DIR}/data/LANGUAGE-NOTES.md
              ${PROJECT_SOURCE_DIR}/platform/graphics/fonts/FONT-SOURCES.txt
              ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/dilumix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME dilumix)
foreach(size IN LISTS DLX_ICON_SIZES)
  install(FILES ${DLX_ICON_DIR}/${size}/dilumix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
