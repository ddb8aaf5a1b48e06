# GoogleTest: the system's build natively; built from Debian's googletest
# sources for the cross targets, where no prebuilt library exists.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# kit_add_gtest(name sources... LIBS libs...): one test executable, registered
# with ctest as a whole (discovery would start wine once per build).
function(kit_add_gtest name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(KIT_RUN_TESTS)
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()
