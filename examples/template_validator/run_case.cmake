# Runs the validator on one case as a judging system does:
#   cmake -DVALIDATOR=<program> -DCASE=<cases/name> [-DEMULATOR=wine] -P run_case.cmake
# <name>.in is standard input; <name>.flags, when present, holds the flags,
# one a line; <name>.exit is the expected exit code and <name>.err the exact
# standard error.
foreach(suffix IN ITEMS in exit err)
  if(NOT EXISTS ${CASE}.${suffix})
    message(FATAL_ERROR "${CASE}.${suffix} is missing")
  endif()
endforeach()
set(flags "")
if(EXISTS ${CASE}.flags)
  file(STRINGS ${CASE}.flags flags)
endif()
file(STRINGS ${CASE}.exit expected_exit LIMIT_COUNT 1)
file(READ ${CASE}.err expected_err)
execute_process(COMMAND ${EMULATOR} ${VALIDATOR} ${flags}
  INPUT_FILE ${CASE}.in RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code STREQUAL expected_exit)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${expected_exit}; standard error: ${err}")
endif()
if(NOT err STREQUAL expected_err)
  message(FATAL_ERROR "standard error:\n${err}\nexpected:\n${expected_err}")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "the validator wrote to standard output: ${out}")
endif()
