# GoogleTest: the system's build natively; built from Debian's googletest
# sources for the cross targets, where no prebuilt library exists.
include(GoogleTest)
if(CMAKE_CROSSCOMPILING)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("#include <mutex>\nint main() { std::mutex m; m.lock(); }" KIT_HAS_STD_MUTEX)
  if(NOT KIT_HAS_STD_MUTEX)
    foreach(target gtest gtest_main)
      target_include_directories(${target} BEFORE PUBLIC ${CMAKE_CURRENT_LIST_DIR}/gtest-without-std-mutex)
    endforeach()
  endif()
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
