# One library per source folder. Each folder's CMakeLists.txt says only what it depends on:
#
#   br_library(DEPS engine_core engine_io PRIVATE_DEPS SDL2::SDL2)
#
# The target is named after the folder (sdk/core/bridge -> sdk_core_bridge). Its headers are
# exposed through a staging folder that holds links to this folder's headers alone, so a source
# that includes a header of a library it did not declare fails to compile.

# br_target_name(OUT DIR): the library name of a source folder.
function(br_target_name out dir)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  string(REPLACE "/" "_" name "${rel}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# br_stage_headers(TARGET DIR): links DIR's own headers (not its sub-folders') into the target's
# include folder, under their path from the source root.
function(br_stage_headers target dir out_include)
  set(stage "${CMAKE_BINARY_DIR}/include/${target}")
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  file(GLOB headers CONFIGURE_DEPENDS "${dir}/*.h")
  file(REMOVE_RECURSE "${stage}")
  file(MAKE_DIRECTORY "${stage}/${rel}")
  foreach(h ${headers})
    get_filename_component(hn "${h}" NAME)
    file(CREATE_LINK "${h}" "${stage}/${rel}/${hn}" SYMBOLIC)
  endforeach()
  set(${out_include} "${stage}" PARENT_SCOPE)
endfunction()

# br_library([NAME name] [DEPS public...] [PRIVATE_DEPS private...] [SOURCES extra...]
#            [EXCLUDE file...]): the library of the current folder (its own .cpp files but the
# excluded ones, not its sub-folders'); then every sub-folder with a CMakeLists.txt is added.
function(br_library)
  cmake_parse_arguments(L "" "NAME" "DEPS;PRIVATE_DEPS;SOURCES;EXCLUDE" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  if(L_NAME)
    set(name "${L_NAME}")
  else()
    br_target_name(name "${dir}")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex ${L_EXCLUDE})
    list(REMOVE_ITEM srcs "${dir}/${ex}")
  endforeach()
  list(APPEND srcs ${L_SOURCES})
  br_stage_headers(${name} "${dir}" include)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${include}")
    target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${include}")
    target_link_libraries(${name} INTERFACE ${L_DEPS} ${L_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY BR_LIBS ${name})
  br_add_subfolders()
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
macro(br_add_subfolders)
  file(GLOB _br_children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(_br_child ${_br_children})
    if(IS_DIRECTORY "${_br_child}" AND EXISTS "${_br_child}/CMakeLists.txt")
      add_subdirectory("${_br_child}")
    endif()
  endforeach()
endmacro()

# br_test(DEPS targets... [ENV vars...]): the GoogleTest executable of the current tests/ folder,
# linked with only what it tests.
function(br_test)
  cmake_parse_arguments(T "" "" "DEPS;ENV" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(name "${dir}" NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name}_tests ${srcs})
  br_stage_headers(${name}_tests "${dir}" include)
  target_include_directories(${name}_tests PRIVATE "${include}")
  target_link_libraries(${name}_tests PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${T_ENV}")
endfunction()
# br_java_test_helper(TEST JAR SOURCES_DIR DEFINE): compiles the bridge's Java entry plus the Java
# test helper in SOURCES_DIR and its subfolders into JAR for the test executable TEST, whose code
# finds it through the compile definition DEFINE. Without a JDK it only says so: the tests that need a JVM skip.
function(br_java_test_helper test jar sources_dir define)
  find_package(Java COMPONENTS Development QUIET)
  if(NOT (Java_JAVAC_EXECUTABLE AND JAVA_JVM_LIBRARY))
    message(STATUS "${test}: no JDK found, the tests that need a JVM will skip")
    return()
  endif()
  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 11)
  file(GLOB_RECURSE helper_sources CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/platform/java/com/studio/bridge/*.java" "${sources_dir}/*.java")
  add_jar(${jar} SOURCES ${helper_sources})
  get_target_property(helper_jar ${jar} JAR_FILE)
  add_dependencies(${test} ${jar})
  target_compile_definitions(${test} PRIVATE ${define}="${helper_jar}")
endfunction()

# Transitional: a whole layer as one library that sees the whole source tree (layers not yet split
# into folder libraries), and a test folder linked with every library.
function(br_module name dir)
  cmake_parse_arguments(M "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY BR_LIBS ${name})
endfunction()
function(br_register_lib name)
endfunction()
function(br_test_dir dir)
  cmake_parse_arguments(T "" "" "DEPS;ENV" ${ARGN})
  get_filename_component(name "${dir}" NAME)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name}_tests ${srcs})
  target_include_directories(${name}_tests PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name}_tests PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}_tests
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${T_ENV}")
endfunction()
