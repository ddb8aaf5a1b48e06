# The kit's programs: every executable outside tests/ (and outside the
# GoogleTest build), so a new program counts without being named here.
# kit_collect_program_targets(DIR OUT) gives their target names.
function(kit_collect_program_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${subdir} NORMALIZE inside_project)
    if(inside_project AND NOT subdir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      kit_collect_program_targets(${subdir} sub)
      list(APPEND found ${sub})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# kit_write_program_list(FILE): writes the paths of the kit's programs, one a
# line, at generation time.
function(kit_write_program_list file)
  kit_collect_program_targets(${CMAKE_SOURCE_DIR} targets)
  list(TRANSFORM targets REPLACE "^(.+)$" "$<TARGET_FILE:\\1>" OUTPUT_VARIABLE programs)
  file(GENERATE OUTPUT ${file} CONTENT "$<JOIN:${programs},\n>\n")
endfunction()
