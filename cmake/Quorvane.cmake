# Helpers shared by every folder's CMakeLists.txt.
#
# qv_library(<name> [SOURCES <file>...] [EXCLUDE <file>...] [DEPS <target>...])
#   A static library from the given sources, else from every *.cpp in the calling folder less the
#   excluded ones; an empty folder still gets one, built from an empty source. Libraries depend one
#   way: every DEPS entry must already be a target, and the folders are added lowest layer first,
#   so a library can only name libraries below it and no cycle can form.
# qv_test(<name> LAYER <library> [DEPS <library>...] [FOLDERS <subfolder>...])
#   A GoogleTest executable from every *.cpp in the calling folder and in the given subfolders,
#   registered with CTest under the test names GoogleTest gives them. It tests the layer of LAYER
#   and links that library, the DEPS and what they link: every DEPS entry must be a library defined
#   before LAYER (a lower layer), so a test binary never links a layer above its own. The
#   executables' paths reach the tests as QV_ENGINE_EXE and QV_XML_UTIL_EXE.

function(qv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
  endif()
  if(NOT sources)
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE ${sources} "")
  endif()
  foreach(dep ${ARG_DEPS})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} depends on ${dep}, which is not a lower layer (not defined yet)")
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

function(qv_test name)
  cmake_parse_arguments(ARG "" "LAYER" "DEPS;FOLDERS" ${ARGN})
  get_property(libraries GLOBAL PROPERTY QV_LIBRARIES)
  list(FIND libraries "${ARG_LAYER}" layer_rank)
  if(layer_rank LESS 0)
    message(FATAL_ERROR "${name}: LAYER ${ARG_LAYER} is not a library")
  endif()
  foreach(dep ${ARG_DEPS})
    list(FIND libraries "${dep}" rank)
    if(rank LESS 0 OR rank GREATER layer_rank)
      message(FATAL_ERROR "${name} tests ${ARG_LAYER} and may not link ${dep} (not a lower layer)")
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(folder ${ARG_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LAYER} ${ARG_DEPS} qv_test_support GTest::gtest
                                        GTest::gtest_main)
  if(TARGET quorvane_engine)
    target_compile_definitions(${name} PRIVATE QV_ENGINE_EXE="$<TARGET_FILE:quorvane_engine>")
    add_dependencies(${name} quorvane_engine)
  endif()
  if(TARGET quorvane_xml_util)
    target_compile_definitions(${name} PRIVATE QV_XML_UTIL_EXE="$<TARGET_FILE:quorvane_xml_util>")
    add_dependencies(${name} quorvane_xml_util)
  endif()
  target_compile_definitions(${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Every case of a parameterised test has a name of its own, so the CTest name is the GoogleTest
  # name as it stands, without the printed parameter.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 300)
endfunction()
