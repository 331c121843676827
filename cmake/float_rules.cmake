# Replays must replay on any build: play follows the IEEE floating-point rules
# whatever flags are given. These come after CMAKE_<LANG>_FLAGS on every
# compile and link line: fast math and its parts undone, a*b+c never contracted
# into an fma. What they cannot undo (-Ofast, and with gcc
# -funsafe-math-optimizations, link a start-up file that flushes subnormal
# numbers to zero) stops the configure, found by a probe built and run with
# the flags every target gets (cmake/float_rules_probe.cpp).
add_compile_options(-fno-fast-math -ffp-contract=off)
add_link_options(-fno-fast-math)
block()
  if(CMAKE_BUILD_TYPE)
    set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
  endif()
  try_run(probe_ran probe_built ${CMAKE_BINARY_DIR}/float-rules-probe ${CMAKE_SOURCE_DIR}/cmake/float_rules_probe.cpp
          COMPILE_DEFINITIONS -fno-fast-math -ffp-contract=off LINK_OPTIONS -fno-fast-math
          COMPILE_OUTPUT_VARIABLE probe_output)
  if(NOT probe_built OR NOT probe_ran EQUAL 0)
    if(NOT probe_built)
      message(STATUS "The floating-point rules probe did not build:\n${probe_output}")
    endif()
    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    string(STRIP "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_EXE_LINKER_FLAGS}" given)
    message(FATAL_ERROR "These compiler flags break the floating-point rules replays depend on: ${given}\n"
      "-Ofast, -ffast-math and their parts change what play computes, so saved replays would diverge. "
      "The build undoes what it can after your flags (-fno-fast-math -ffp-contract=off); -Ofast (and, with gcc, "
      "-funsafe-math-optimizations) also links a start-up file that flushes subnormal numbers to zero, which "
      "nothing after it undoes. Use -O3 instead of -Ofast.")
  endif()
endblock()
