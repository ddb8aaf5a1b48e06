# cmake --install: the command-line programs in bin/ with their manual pages
# and bash completion, the helper programs they start in the kit's private
# program folder (KIT_HELPER_DIR, see kit_config.cmake), and in the kit's doc
# folder the copyright file and the changelog; CPack makes the Debian package
# of the same tree, its dependencies computed from the programs' libraries.
# `cmake --install --strip` strips the programs, as the package does.
install(TARGETS voxconv-cli formatter-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kestrel osprey merlin plover RUNTIME DESTINATION ${KIT_HELPER_DIR})
# Stripped, they also lose the compiler's .comment section, as Debian strips
# the programs of its packages.
foreach(program voxconv-cli formatter-cli kestrel osprey merlin plover)
  set(folder ${KIT_HELPER_DIR})
  if(program MATCHES "-cli$")
    set(folder ${CMAKE_INSTALL_BINDIR})
  endif()
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${program}>\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endforeach()

# kit_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian ships
# documentation: at the highest level, without a name or time inside, so the
# same source always gives the same bytes.
function(kit_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
endfunction()

# The manual pages carry the kit's version; the plain page stays in the build
# tree for `man -l`.
set(kit_docs "")
foreach(page voxconv-cli.1 formatter-cli.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
  kit_gzip(${CMAKE_BINARY_DIR}/man/${page} ${CMAKE_BINARY_DIR}/man/${page}.gz)
  list(APPEND kit_docs ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
kit_gzip(${CMAKE_SOURCE_DIR}/resources/deb/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
list(APPEND kit_docs ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_target(kit_docs ALL DEPENDS ${kit_docs})
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The copyright file in Debian's machine-readable format, its licence text
# that of LICENSE (the MIT licence, which Debian calls Expat).
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" ignored "${licence}")
set(KIT_COPYRIGHT ${CMAKE_MATCH_1})
string(REGEX MATCH "Permission is hereby granted.*SOFTWARE\\.\n" expat "${licence}")
if(NOT KIT_COPYRIGHT OR NOT expat)
  message(FATAL_ERROR "LICENSE holds no copyright line or MIT licence text for the copyright file")
endif()
# Each line indented by one space, an empty one written " .".
string(REGEX REPLACE "\n$" "" expat "${expat}")
string(REPLACE "\n" "\n " expat " ${expat}")
string(REPLACE "\n \n" "\n .\n" KIT_EXPAT_TEXT "${expat}")
configure_file(${CMAKE_SOURCE_DIR}/resources/deb/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Bash loads a command's completion from the file of its name.
foreach(program voxconv-cli formatter-cli)
  install(FILES ${CMAKE_SOURCE_DIR}/completion/voicekit.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts voice recordings of an MP3 player and formats its disk")
# Lines of at most 79 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "voxconv-cli converts the player's voice recordings (.act, .rcd and .rec
files of 4.4 or 8 kbit/s speech) into WAV and MP3 files; it refuses
recordings of the kinds 3, 4 and 5 as not supported. formatter-cli formats
the player's disk, or a disk image, as FAT16, optionally bootable.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the voicekit authors <voicekit@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The control files with the permissions dpkg-deb itself gives them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
