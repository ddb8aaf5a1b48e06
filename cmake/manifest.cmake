# kit_add_manifest(TARGET LEVEL): gives a Windows program its application
# manifest: the execution level it asks for (asInvoker or
# requireAdministrator), the version 6 common controls and system DPI
# awareness.
function(kit_add_manifest target level)
  set(KIT_PROGRAM ${target})
  set(KIT_EXECUTION_LEVEL ${level})
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/app.manifest.in ${manifest} @ONLY)
  # Resource 1 of type 24: the manifest the loader reads when it starts the program.
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc)
  file(CONFIGURE OUTPUT ${resource} CONTENT "1 24 \"${manifest}\"\n")
  set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS ${manifest})
  target_sources(${target} PRIVATE ${resource})
endfunction()
