# kit_add_windows_kit(NAME name README readme.txt.in FILES files... [FOLDERS folders...]
#                     [LGPL] DEPENDS targets...):
# the target NAME_kit, which packs NAME-kit-VERSION-ARCH.zip: the files, the
# readme (configured with KIT_VERSION, KIT_ARCH and KIT_WINDOWS, the Windows
# it needs), the kit's
# licence, with LGPL also the encoder library's licence, and the empty
# folders. Its programs are stripped.
set(KIT_PACK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/pack_kit.cmake)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/kit/LICENSE.txt COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/third_party/lame/COPYING ${CMAKE_BINARY_DIR}/kit/LAME-LICENSE.txt COPYONLY)

function(kit_add_windows_kit)
  cmake_parse_arguments(ARG "LGPL" "NAME;README" "FILES;FOLDERS;DEPENDS" ${ARGN})
  set(KIT_VERSION ${PROJECT_VERSION})
  set(KIT_ARCH ${CMAKE_SYSTEM_PROCESSOR})
  if(KIT_ARCH STREQUAL "x86_64")
    set(KIT_WINDOWS "64-bit Windows Vista or later")
  else()
    set(KIT_WINDOWS "Windows XP (Service Pack 3) or later, 32- or 64-bit")
  endif()
  set(readme ${CMAKE_CURRENT_BINARY_DIR}/readme.txt)
  configure_file(${ARG_README} ${readme} @ONLY)
  set(files ${ARG_FILES} ${readme} ${CMAKE_BINARY_DIR}/kit/LICENSE.txt)
  if(ARG_LGPL)
    list(APPEND files ${CMAKE_BINARY_DIR}/kit/LAME-LICENSE.txt)
  endif()
  set(kit ${CMAKE_BINARY_DIR}/${ARG_NAME}-kit-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
  add_custom_target(${ARG_NAME}_kit
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" "-DFOLDERS=${ARG_FOLDERS}" -DSTRIP=${CMAKE_STRIP}
            -DKIT=${kit} -P ${KIT_PACK_SCRIPT}
    DEPENDS ${ARG_DEPENDS}
    COMMENT "Packing ${kit}.zip"
    VERBATIM)
endfunction()
