# br_module(NAME DIR [EXCLUDE subdir...] DEPS targets...)
# One static library per layer, its sources globbed so new files need no edit here.
function(br_module name dir)
  cmake_parse_arguments(M "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
endfunction()

# br_test_dir(DIR DEPS targets...): one GoogleTest executable per folder under tests/.
function(br_test_dir dir)
  cmake_parse_arguments(T "" "" "DEPS;ENV" ${ARGN})
  get_filename_component(name "${dir}" NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${T_ENV}")
endfunction()

# Every layer library registers itself, so test folders can link all of them.
function(br_register_lib name)
  set_property(GLOBAL APPEND PROPERTY BR_LIBS ${name})
endfunction()
