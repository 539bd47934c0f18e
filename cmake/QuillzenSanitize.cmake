# Sanitizer builds for CI: -DQUILLZEN_SANITIZE=address,undefined or -DQUILLZEN_SANITIZE=thread.
# Everything we compile is instrumented (modules, tests, the skin's build-time tools); Qt and
# the system libraries are not, so their own findings are kept out by the suppression files in
# tests/sanitizers, which the tests' environment names.
set(QUILLZEN_SANITIZE "" CACHE STRING
    "Sanitizers for every target of ours: address,undefined or thread (empty: none)")

if(QUILLZEN_SANITIZE)
  string(REPLACE "," ";" sanitizers "${QUILLZEN_SANITIZE}")
  foreach(sanitizer ${sanitizers})
    if(NOT sanitizer MATCHES "^(address|undefined|thread)$")
      message(FATAL_ERROR "QUILLZEN_SANITIZE: unknown sanitizer '${sanitizer}'"
                          " (address, undefined or thread)")
    endif()
  endforeach()
  if("thread" IN_LIST sanitizers AND "address" IN_LIST sanitizers)
    message(FATAL_ERROR "QUILLZEN_SANITIZE: thread and address cannot be combined")
  endif()
  if(QUILLZEN_FUZZ)
    message(FATAL_ERROR "QUILLZEN_FUZZ brings its own sanitizers; leave QUILLZEN_SANITIZE empty")
  endif()

  # -O1 and line tables only (-g1, after the build type's -O2 -g): the build takes half the
  # time, and a report still names every frame's function, file and line.
  add_compile_options(-fsanitize=${QUILLZEN_SANITIZE} -fno-omit-frame-pointer -O1 -g1)
  # GCC 12's flow analysis at -O1 under the sanitizers reports std::regex's and std::function's
  # own members as maybe uninitialised (libstdc++ headers, not our code); with warnings as errors
  # that stops the build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_link_options(-fsanitize=${QUILLZEN_SANITIZE})
  if("undefined" IN_LIST sanitizers)
    # A finding ends the program, so the test that met it fails instead of printing a line
    # nobody reads.
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()

  # The web engine is a browser of its own (its own allocator, sandbox and threads), neither
  # built nor meant to run under our sanitizers; the plain build covers the pane with it.
  # Benchmarks measure speed, which a sanitizer distorts.
  foreach(option QUILLZEN_WEBENGINE QUILLZEN_BENCH)
    if(${option})
      message(STATUS "QUILLZEN_SANITIZE: ${option} is off in a sanitizer build")
    endif()
    set(${option} OFF CACHE BOOL "" FORCE)
  endforeach()
endif()
