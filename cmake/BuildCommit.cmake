# Writes OUT, a header naming the commit the source tree is at ("unknown" without git), and
# rewrites it only when the commit changed: a build then recompiles the one file that reports it.
# Run as a script: cmake -DSOURCE_DIR=... -DOUT=... -P BuildCommit.cmake
execute_process(COMMAND git rev-parse --short HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed ERROR_QUIET)
if(NOT failed STREQUAL "0" OR commit STREQUAL "")
  set(commit unknown)
endif()
set(text "#pragma once\n// Written by the build: the commit the game was built from.\n#define TILEWILD_COMMIT \"${commit}\"\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
