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

# br_java_test_helper(TEST JAR SOURCES_DIR DEFINE): compiles the bridge's Java entry plus the Java
# test helper in SOURCES_DIR into JAR for the test executable TEST, whose code finds it through the
# compile definition DEFINE. Without a JDK it only says so: the tests that need a JVM skip.
function(br_java_test_helper test jar sources_dir define)
  find_package(Java COMPONENTS Development QUIET)
  if(NOT (Java_JAVAC_EXECUTABLE AND JAVA_JVM_LIBRARY))
    message(STATUS "${test}: no JDK found, the tests that need a JVM will skip")
    return()
  endif()
  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11)
  file(GLOB helper_sources CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/platform/java/com/studio/bridge/*.java" "${sources_dir}/*.java")
  add_jar(${jar} SOURCES ${helper_sources})
  get_target_property(helper_jar ${jar} JAR_FILE)
  add_dependencies(${test} ${jar})
  target_compile_definitions(${test} PRIVATE ${define}="${helper_jar}")
endfunction()
