# The Windows kits, one zip per program family and architecture:
# voxconv-kit-VERSION-ARCH.zip and formatter-kit-VERSION-ARCH.zip. Their
# programs are stripped, their texts get CRLF line ends (pack_kit.cmake).
set(KIT_PACK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pack_kit.cmake)
set(KIT_RESOURCES ${CMAKE_SOURCE_DIR}/resources/kit)
# The kit's licence: with the encoder library, LICENSE whole; without it, the
# MIT licence alone, without LICENSE's last paragraph on that library.
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/kit/LICENSE.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/third_party/lame/COPYING ${CMAKE_BINARY_DIR}/kit/LAME-LICENSE.txt COPYONLY)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "\n\nThe encoder library in third_party/lame .*" "\n" mit_licence "${licence}")
if(mit_licence STREQUAL licence)
  message(FATAL_ERROR "LICENSE has no paragraph on the encoder library to leave out of the formatter kit")
endif()
file(WRITE ${CMAKE_BINARY_DIR}/kit/mit/LICENSE.txt "${mit_licence}")
# The encoder library's corresponding source, as built into plover.exe: the
# folder third_party/lame, zipped, shipped wherever plover.exe goes.
set(KIT_LAME_SOURCE ${CMAKE_BINARY_DIR}/kit/lame-source.zip)
file(GLOB_RECURSE lame_sources ${CMAKE_SOURCE_DIR}/third_party/lame/*)
add_custom_command(OUTPUT ${KIT_LAME_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${KIT_LAME_SOURCE} --format=zip third_party/lame
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  DEPENDS ${lame_sources}
  COMMENT "Zipping the encoder library's source"
  VERBATIM)
add_custom_target(lame_source DEPENDS ${KIT_LAME_SOURCE})

# What the readmes say of the kit.
set(KIT_VERSION ${PROJECT_VERSION})
set(KIT_ARCH ${CMAKE_SYSTEM_PROCESSOR})
if(KIT_ARCH STREQUAL "x86_64")
  set(KIT_WINDOWS "64-bit Windows Vista or later")
else()
  set(KIT_WINDOWS "Windows XP (Service Pack 3) or later, 32- or 64-bit")
endif()

# kit_add_windows_kit(NAME name README readme.txt.in FILES files... [FOLDERS folders...]
#                     [LGPL] DEPENDS targets...):
# the target NAME_kit, which packs NAME-kit-VERSION-ARCH.zip: the files, the
# readme (configured with KIT_VERSION, KIT_ARCH and KIT_WINDOWS, the Windows
# it needs), the kit's licence, with LGPL also the encoder library's licence
# and source and LICENSE's paragraph on it, and the empty folders.
function(kit_add_windows_kit)
  cmake_parse_arguments(ARG "LGPL" "NAME;README" "FILES;FOLDERS;DEPENDS" ${ARGN})
  set(readme ${CMAKE_BINARY_DIR}/kit/${ARG_NAME}/readme.txt)
  configure_file(${ARG_README} ${readme} @ONLY)
  if(ARG_LGPL)
    set(files ${ARG_FILES} ${readme} ${CMAKE_BINARY_DIR}/kit/LICENSE.txt ${CMAKE_BINARY_DIR}/kit/LAME-LICENSE.txt
              ${KIT_LAME_SOURCE})
    list(APPEND ARG_DEPENDS lame_source)
  else()
    set(files ${ARG_FILES} ${readme} ${CMAKE_BINARY_DIR}/kit/mit/LICENSE.txt)
  endif()
  set(kit ${CMAKE_BINARY_DIR}/${ARG_NAME}-kit-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
  add_custom_target(${ARG_NAME}_kit
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DFOLDERS=${ARG_FOLDERS}" -DSTRIP=${CMAKE_STRIP}
            -DKIT=${kit} -P ${KIT_PACK_SCRIPT}
    DEPENDS ${ARG_DEPENDS}
    COMMENT "Packing ${kit}.zip"
    VERBATIM)
endfunction()

# kit_add_windows_kits(): both kits; call it after the programs exist.
function(kit_add_windows_kits)
  # The converters with the helper programs they start, voxconv's help pages
  # and its sample ini file.
  set(help ${CMAKE_SOURCE_DIR}/converter/dialogs/help)
  kit_add_windows_kit(NAME voxconv README ${KIT_RESOURCES}/voxconv-readme.txt.in LGPL
    FILES
      $<TARGET_FILE:voxconv> $<TARGET_FILE:voxconv-cli> $<TARGET_FILE:kestrel> $<TARGET_FILE:osprey>
      $<TARGET_FILE:merlin> $<TARGET_FILE:plover>
      ${help}/helpen.htm ${help}/helpch.htm ${help}/helpfan.htm
      ${VOXCONV_SAMPLE_INI}
    DEPENDS voxconv voxconv-cli kestrel osprey merlin plover voxconv_sample_ini)
  # The formatters, a sample fmt.ini, and the empty sys folder with a readme
  # beside it.
  kit_add_windows_kit(NAME formatter README ${KIT_RESOURCES}/formatter-readme.txt.in
    FILES
      $<TARGET_FILE:formatter> $<TARGET_FILE:formatter-cli>
      ${FORMATTER_SAMPLE_INI}
      ${KIT_RESOURCES}/sys-readme.txt
    FOLDERS sys
    DEPENDS formatter formatter-cli formatter_sample_ini)
endfunction()

# kit_add_windows_medium(): the target medium, which packs the installation
# medium voicekit-VERSION-windows-ARCH.zip, laid out like the kit's disc:
# setup.exe at its root beside the Windows Installer packages MSIen.msi,
# MSIcn.msi and MSItw.msi (built from the two kits' folders by
# installer/build_package.cmake), a readme, and the licences with the encoder
# library's source. Call it after kit_add_windows_kits().
function(kit_add_windows_medium)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(msi_arch x64)
  else()
    set(msi_arch x86)
  endif()
  set(kit_suffix ${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
  set(medium ${CMAKE_BINARY_DIR}/voicekit-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR})
  set(packages ${CMAKE_BINARY_DIR}/packages)
  set(readme ${CMAKE_BINARY_DIR}/kit/medium/readme.txt)
  configure_file(${KIT_RESOURCES}/medium-readme.txt.in ${readme} @ONLY)
  set(build_packages "")
  foreach(language en cn tw)
    list(APPEND build_packages
      COMMAND ${CMAKE_COMMAND} -DLANGUAGE=${language} -DARCH=${msi_arch} -DVERSION=${PROJECT_VERSION}
              -DVOXCONV_KIT=${CMAKE_BINARY_DIR}/voxconv-kit-${kit_suffix}
              -DFORMATTER_KIT=${CMAKE_BINARY_DIR}/formatter-kit-${kit_suffix}
              -DOUTPUT=${packages}/MSI${language}.msi -P ${CMAKE_SOURCE_DIR}/installer/build_package.cmake)
  endforeach()
  set(files $<TARGET_FILE:setup> ${packages}/MSIen.msi ${packages}/MSIcn.msi ${packages}/MSItw.msi
            ${readme} ${CMAKE_BINARY_DIR}/kit/LICENSE.txt ${CMAKE_BINARY_DIR}/kit/LAME-LICENSE.txt
            ${KIT_LAME_SOURCE})
  add_custom_target(medium
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packages}
    ${build_packages}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -DSTRIP=${CMAKE_STRIP} -DKIT=${medium} -DAT_ROOT=ON
            -P ${KIT_PACK_SCRIPT}
    COMMENT "Packing ${medium}.zip"
    VERBATIM)
  # The packages are made of the kits' folders.
  add_dependencies(medium voxconv_kit formatter_kit setup lame_source)
endfunction()
