# Runs a checker on one case folder as a judging system does (the tests that
# arbiton_add_checker_cases adds run it):
#   cmake -DCHECKER=<program> -DCASE_DIR=<folder> -DWORK_DIR=<scratch folder> [-DEMULATOR=wine]
#         [-DVALIDATOR=<program>] -P arbiton_run_case.cmake
# The folder holds input.txt, output.txt and answer.txt (the three arguments),
# expected_exit (the exit code without a result file: 0 ok, 1 partially
# correct, 2 wrong answer, 3 presentation error, 4 failure of the check) and
# result.txt, the exact bytes of the result file (code page 866, CR LF) when a
# fourth argument names one.
# A cross build passes -DEMULATOR=<program that runs the checker> (Wine).
# With -DVALIDATOR=<program>, the checker's problem-package validator also
# runs on the case (input.txt answer.txt feedback_dir < output.txt) and must
# exit 42 for ok, 1 for a failure of the check and 43 for any other verdict.
foreach(name IN ITEMS input.txt output.txt answer.txt expected_exit result.txt)
  if(NOT EXISTS ${CASE_DIR}/${name})
    message(FATAL_ERROR "${CASE_DIR}: ${name} is missing")
  endif()
endforeach()
file(STRINGS ${CASE_DIR}/expected_exit expected_exit LIMIT_COUNT 1)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${EMULATOR} ${CHECKER} input.txt output.txt answer.txt
  WORKING_DIRECTORY ${CASE_DIR} RESULT_VARIABLE exit_code OUTPUT_VARIABLE console)
if(NOT exit_code STREQUAL expected_exit)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${expected_exit}; console: ${console}")
endif()

# With a result file every verdict exits 0 but a failure of the check, which exits 4.
set(expected_exit_with_result 0)
if(expected_exit STREQUAL "4")
  set(expected_exit_with_result 4)
endif()
execute_process(COMMAND ${EMULATOR} ${CHECKER} input.txt output.txt answer.txt ${WORK_DIR}/result.txt
  WORKING_DIRECTORY ${CASE_DIR} RESULT_VARIABLE exit_code)
if(NOT exit_code STREQUAL expected_exit_with_result)
  message(FATAL_ERROR "with a result file: exit code ${exit_code}, expected ${expected_exit_with_result}")
endif()
file(READ ${WORK_DIR}/result.txt got HEX)
file(READ ${CASE_DIR}/result.txt expected HEX)
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "result file differs from ${CASE_DIR}/result.txt:\n got      ${got}\n expected ${expected}")
endif()

if(VALIDATOR)
  if(expected_exit STREQUAL "0")
    set(expected_validator_exit 42)
  elseif(expected_exit STREQUAL "4")
    set(expected_validator_exit 1)
  else()
    set(expected_validator_exit 43)
  endif()
  file(MAKE_DIRECTORY ${WORK_DIR}/feedback)
  execute_process(COMMAND ${EMULATOR} ${VALIDATOR} input.txt answer.txt ${WORK_DIR}/feedback
    INPUT_FILE ${CASE_DIR}/output.txt WORKING_DIRECTORY ${CASE_DIR}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE out)
  if(NOT exit_code STREQUAL expected_validator_exit OR NOT out STREQUAL "")
    message(FATAL_ERROR "validator: exit code ${exit_code}, expected ${expected_validator_exit}; standard output: ${out}")
  endif()
  if(NOT EXISTS ${WORK_DIR}/feedback/judgemessage.txt)
    message(FATAL_ERROR "validator: no judgemessage.txt")
  endif()
endif()
