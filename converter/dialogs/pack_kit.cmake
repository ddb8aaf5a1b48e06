# cmake -DFILES="a;b;..." [-DFOLDERS="x;..."] -DKIT=/path/name -P pack_kit.cmake:
# copies the files into the folder KIT, makes the empty FOLDERS in it, and
# packs it as KIT.zip. Empty entries are skipped.
get_filename_component(kit_parent ${KIT} DIRECTORY)
get_filename_component(kit_name ${KIT} NAME)
file(REMOVE_RECURSE ${KIT})
file(REMOVE ${KIT}.zip)
file(MAKE_DIRECTORY ${KIT})
foreach(file IN LISTS FILES)
  if(file)
    file(COPY ${file} DESTINATION ${KIT})
  endif()
endforeach()
foreach(folder IN LISTS FOLDERS)
  file(MAKE_DIRECTORY ${KIT}/${folder})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${kit_name}.zip --format=zip ${kit_name}
                WORKING_DIRECTORY ${kit_parent} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cannot pack ${KIT}.zip")
endif()
