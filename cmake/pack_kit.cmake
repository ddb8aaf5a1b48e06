# cmake -DFILES="a;b;..." [-DFOLDERS="x;..."] [-DSTRIP=strip] [-DAT_ROOT=ON] -DKIT=/path/name
#       -P pack_kit.cmake:
# copies the files into the folder KIT, makes the empty FOLDERS in it, and
# packs it as KIT.zip, with the folder in it, or with AT_ROOT its files at the
# zip's root. Empty entries are skipped. Programs (.exe) are stripped
# of their symbols; text files (.txt) get CRLF line ends, which every Notepad
# shows.
get_filename_component(kit_parent ${KIT} DIRECTORY)
get_filename_component(kit_name ${KIT} NAME)
file(REMOVE_RECURSE ${KIT})
file(REMOVE ${KIT}.zip)
file(MAKE_DIRECTORY ${KIT})
foreach(file IN LISTS FILES)
  if(NOT file)
    continue()
  endif()
  get_filename_component(name ${file} NAME)
  if(name MATCHES "\\.txt$")
    file(READ ${file} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${KIT}/${name} "${text}")
  else()
    file(COPY ${file} DESTINATION ${KIT})
  endif()
  if(STRIP AND name MATCHES "\\.exe$")
    execute_process(COMMAND ${STRIP} ${KIT}/${name} RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "cannot strip ${name}")
    endif()
  endif()
endforeach()
foreach(folder IN LISTS FOLDERS)
  file(MAKE_DIRECTORY ${KIT}/${folder})
endforeach()
if(AT_ROOT)
  file(GLOB entries RELATIVE ${KIT} ${KIT}/*)
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${KIT}.zip --format=zip ${entries}
                  WORKING_DIRECTORY ${KIT} RESULT_VARIABLE packed)
else()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${kit_name}.zip --format=zip ${kit_name}
                  WORKING_DIRECTORY ${kit_parent} RESULT_VARIABLE packed)
endif()
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${KIT}.zip")
endif()
