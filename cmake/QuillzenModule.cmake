# Shared compile settings for every target of ours.
add_library(quillzen_warnings INTERFACE)
target_compile_options(quillzen_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(quillzen_warnings INTERFACE QT_NO_KEYWORDS)
# Off for a plain `cmake` so that another compiler's new warnings do not stop a build; on in
# scripts/build.sh and so in every CI build.
option(QUILLZEN_WERROR "Treat warnings in our code as errors" OFF)
if(QUILLZEN_WERROR)
  target_compile_options(quillzen_warnings INTERFACE -Werror)
endif()

# quillzen_module(<name> [DEPENDS <targets>...])
# One static library per folder under src/. Sources are picked up from the folder
# so that adding a file never means editing the build.
function(quillzen_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A module folder that holds no code yet builds nothing.
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE quillzen_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# quillzen_test(<name> LIBS <targets>...)
# One GoogleTest executable per test folder; every .cpp in the folder is part of it.
# Tests that draw use Qt's offscreen platform.
#
# Every test of the executable carries the label "threads", which scripts/test.sh tsan runs
# under ThreadSanitizer. Any module may start workers (platform's Worker lies below them all),
# so the label goes with the executable as it is declared here, and a test added to any folder
# is checked for races without anybody remembering to list it. A test that starts a program
# does so through RunProgram (tests/support), which ThreadSanitizer follows, never QProcess.
function(quillzen_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gtest quillzen_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC ON
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLZEN_SHARED_DIR=${QUILLZEN_SHARED_DIR}"
    DISCOVERY_TIMEOUT 60)
  # The tests are known only when ctest reads the list discovery wrote (<name>_TESTS): each
  # gets its label then.
  set(labels ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels}
       "foreach(test IN LISTS ${name}_TESTS)\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS threads)\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels})
endfunction()

# quillzen_module_beside(<target> <module>)
# The reader takes its own modules (the HTTP client, the web engine) only from beside the
# executable or from <prefix>/lib/quillzen, never from a search path; a program built into a
# folder of its own (tests, benchmarks: RUNTIME_OUTPUT_DIRECTORY set before this call) gets a
# link to <module> beside it. One link per folder, made by one target, so that two programs of
# the same folder never make it at the same time.
function(quillzen_module_beside target module)
  if(NOT TARGET ${target} OR NOT TARGET ${module})
    return()
  endif()
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    set(folder ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endif()
  get_filename_component(folder_name ${folder} NAME)
  set(link_target ${module}_in_${folder_name})
  if(NOT TARGET ${link_target})
    set(link ${folder}/${module}${CMAKE_SHARED_MODULE_SUFFIX})
    add_custom_command(OUTPUT ${link}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${module}> ${link}
      DEPENDS ${module} VERBATIM)
    add_custom_target(${link_target} DEPENDS ${link})
  endif()
  add_dependencies(${target} ${link_target})
endfunction()
