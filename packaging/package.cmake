# What `cmake --install` puts beside the game for the desktop (entry, AppStream metainfo, icons, the
# Debian docs), and the Debian package CPack makes of it: `cpack --config BUILD/CPackConfig.cmake`.

set(LM_PACKAGING "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
install(FILES "${LM_PACKAGING}/lexi-maestro.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LM_PACKAGING}/com.dapplewick.LexiMaestro.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY "${LM_PACKAGING}/icons/hicolor/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES "${LM_PACKAGING}/icons/lexi-maestro.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Debian wants the copyright notice and a compressed changelog (gzip -n: no time stamp inside, so
# the package is the same from one build to the next).
set(LM_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/lexi-maestro")
set(LM_CHANGELOG_GZ "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${LM_CHANGELOG_GZ}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/packaging"
  COMMAND sh -c "gzip -n -9 -c '${LM_PACKAGING}/changelog' > '${LM_CHANGELOG_GZ}'"
  DEPENDS "${LM_PACKAGING}/changelog" VERBATIM)
add_custom_target(lm_changelog ALL DEPENDS "${LM_CHANGELOG_GZ}")
install(FILES "${LM_PACKAGING}/copyright" "${LM_CHANGELOG_GZ}" DESTINATION ${LM_DOC_DIR})
# The manual page, section 6 (games), compressed as Debian wants it.
set(LM_MANPAGE_GZ "${CMAKE_CURRENT_BINARY_DIR}/packaging/lexi-maestro.6.gz")
add_custom_command(OUTPUT "${LM_MANPAGE_GZ}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/packaging"
  COMMAND sh -c "gzip -n -9 -c '${LM_PACKAGING}/lexi-maestro.6' > '${LM_MANPAGE_GZ}'"
  DEPENDS "${LM_PACKAGING}/lexi-maestro.6" VERBATIM)
add_custom_target(lm_manpage ALL DEPENDS "${LM_MANPAGE_GZ}")
install(FILES "${LM_MANPAGE_GZ}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexi-maestro)
set(CPACK_PACKAGE_VENDOR Dapplewick)
set(CPACK_PACKAGE_CONTACT "Dapplewick <games@dapplewick.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word puzzle game: spell the answer from twelve letter tiles")
# The long description only: CPack puts the summary above it as the first line, and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Each puzzle shows a short clue and twelve letter tiles; spell the answer by
clicking tiles into the row of slots, or by typing it. A thousand puzzles in
twenty-five levels, hints bought with the coins that solving earns, and play
with the mouse, a touch screen or the keyboard alone.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.dapplewick.example/")
# The libraries the binary links come from dpkg-shlibdeps; the opener for web addresses and the
# alert font are what the game runs without linking.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
