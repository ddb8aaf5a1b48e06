# cmake --install: the command-line programs in bin/ with their manual pages,
# the helper programs they start in the kit's private program folder
# (KIT_HELPER_DIR, see kit_config.cmake); CPack makes the Debian package of the
# same tree, its dependencies computed from the programs' libraries.
install(TARGETS voxconv-cli formatter-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kestrel osprey merlin plover RUNTIME DESTINATION ${KIT_HELPER_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/voxconv-cli.1 ${CMAKE_SOURCE_DIR}/man/formatter-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts voice recordings of an MP3 player and formats its disk")
set(CPACK_PACKAGE_DESCRIPTION "voxconv-cli converts the player's voice recordings (.act, .rcd, .rec)
to WAV and MP3 files; formatter-cli formats its disk, or a disk image, as FAT16.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the voicekit authors <voicekit@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
