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

# kit_add_version_resources(): gives every program of the kit (see
# kit_programs.cmake) its version resource; call it after the programs exist.
function(kit_add_version_resources)
  kit_collect_program_targets(${CMAKE_SOURCE_DIR} programs)
  foreach(target IN LISTS programs)
    set(KIT_PROGRAM ${target})
    set(resource ${CMAKE_BINARY_DIR}/generated/${target}_version.rc)
    configure_file(${CMAKE_SOURCE_DIR}/cmake/version_resource.rc.in ${resource} @ONLY)
    target_sources(${target} PRIVATE ${resource})
  endforeach()
endfunction()
