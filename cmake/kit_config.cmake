# Facts of the kit in one place, for the programs (kit_config.h), the install
# and the Windows version resources: the version is the project's version.

# An installed kit: the command-line programs in bin/, the helper programs
# they start in a private program folder of the kit (lib/voicekit), where
# their short names clash with no other package's programs.
include(GNUInstallDirs)
set(KIT_HELPER_DIR lib/${PROJECT_NAME})
file(RELATIVE_PATH KIT_HELPER_FOLDER_FROM_BIN /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KIT_HELPER_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/kit_config.h.in ${CMAKE_BINARY_DIR}/generated/kit_config.h @ONLY)
set(KIT_CONFIG_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)

# What each program of the kit is, for its version resource: Explorer shows
# it as the file's description.
set(KIT_DESCRIPTION_voxconv "voicekit converter: voice recordings to WAV files")
set(KIT_DESCRIPTION_voxconv-cli "voicekit converter for the command line: voice recordings to WAV and MP3 files")
set(KIT_DESCRIPTION_kestrel "voicekit decoder of 4.4 kbit/s speech recordings")
set(KIT_DESCRIPTION_osprey "voicekit decoder of 8 kbit/s speech recordings")
set(KIT_DESCRIPTION_merlin "voicekit helper that refuses the recordings the kit cannot decode")
set(KIT_DESCRIPTION_plover "voicekit MP3 encoder (with the LAME MP3 encoder library)")
set(KIT_DESCRIPTION_samplegen "voicekit maker of the sample recordings")
set(KIT_DESCRIPTION_formatter "voicekit formatter: the player's disk as FAT16")
set(KIT_DESCRIPTION_formatter-cli "voicekit formatter for the command line: disks and disk images as FAT16")
set(KIT_DESCRIPTION_setup "voicekit installation launcher")
# The licence line; plover also holds the encoder library, under its own licence.
set(KIT_COPYRIGHT_TEXT "MIT licence, the voicekit authors")
set(KIT_COPYRIGHT_plover "MIT licence, the voicekit authors; the LAME MP3 encoder library in it: GNU LGPL 2 or later")

# kit_add_version_resources(): gives every program of the kit (see
# kit_programs.cmake) its version resource; call it after the programs exist.
function(kit_add_version_resources)
  kit_collect_program_targets(${CMAKE_SOURCE_DIR} programs)
  foreach(target IN LISTS programs)
    set(KIT_PROGRAM ${target})
    set(KIT_PROGRAM_DESCRIPTION "${KIT_DESCRIPTION_${target}}")
    if(NOT KIT_PROGRAM_DESCRIPTION)
      message(FATAL_ERROR "${target} has no description for its version resource (kit_config.cmake)")
    endif()
    set(KIT_PROGRAM_COPYRIGHT "${KIT_COPYRIGHT_TEXT}")
    if(DEFINED KIT_COPYRIGHT_${target})
      set(KIT_PROGRAM_COPYRIGHT "${KIT_COPYRIGHT_${target}}")
    endif()
    set(resource ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version_resource.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
  endforeach()
endfunction()
