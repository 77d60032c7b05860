# Assembles the polygon problem's package from the source tree and the built
# programs (run by the polygon_package target):
#   cmake -DSOURCE_DIR=<this folder> -DOUT_DIR=<package> -DSOLVER=<polygon_solver>
#         -DINPUT_VALIDATOR=<polygon_validator> -DOUTPUT_VALIDATOR=<compare_checker_validator>
#         -DGENERATOR=<polygon_test_generator> -DSOLVER_SOURCES=<polygon_solver's folder>
#         -DKERNEL_SOURCES=<common/cpu> -P assemble.cmake
# The hand-written tests are copied and the generated ones written; every
# answer is polygon_solver's; the validators' programs go into their folders;
# the accepted submission is polygon_solver's own sources (with its kernels
# header beside them) and stdio_main.cpp in one folder.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
file(COPY ${SOURCE_DIR}/problem.yaml ${SOURCE_DIR}/problem_statement ${SOURCE_DIR}/data
  ${SOURCE_DIR}/input_validators ${SOURCE_DIR}/output_validators ${SOURCE_DIR}/submissions
  DESTINATION ${OUT_DIR})
file(COPY ${INPUT_VALIDATOR} DESTINATION ${OUT_DIR}/input_validators/polygon_validator)
file(COPY ${OUTPUT_VALIDATOR} DESTINATION ${OUT_DIR}/output_validators/compare_checker)

execute_process(COMMAND ${GENERATOR} ${OUT_DIR}/data/secret RESULT_VARIABLE code)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${GENERATOR} failed: ${code}")
endif()

# Each answer from polygon_solver, run in a folder of its own.
set(work ${OUT_DIR}.work)
file(GLOB tests ${OUT_DIR}/data/sample/*.in ${OUT_DIR}/data/secret/*.in)
foreach(test IN LISTS tests)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(COPY_FILE ${test} ${work}/input.txt)
  execute_process(COMMAND ${SOLVER} WORKING_DIRECTORY ${work} RESULT_VARIABLE code)
  if(NOT code STREQUAL "0" OR NOT EXISTS ${work}/answer.txt)
    message(FATAL_ERROR "polygon_solver failed on ${test}: ${code}")
  endif()
  string(REGEX REPLACE "\\.in$" ".ans" answer ${test})
  file(COPY_FILE ${work}/answer.txt ${answer})
endforeach()
file(REMOVE_RECURSE ${work})

# The accepted submission: the solver's sources in one folder, includes of
# the kernels header made local, and a main of standard input and output.
set(submission ${OUT_DIR}/submissions/accepted/polygon_solver)
file(MAKE_DIRECTORY ${submission})
file(GLOB sources ${SOLVER_SOURCES}/*.cpp ${SOLVER_SOURCES}/*.h ${KERNEL_SOURCES}/kernels.cpp
  ${KERNEL_SOURCES}/include/cpu/kernels.h)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "main.cpp")
    continue()
  endif()
  file(READ ${source} text)
  string(REPLACE "#include \"cpu/kernels.h\"" "#include \"kernels.h\"" text "${text}")
  file(WRITE ${submission}/${name} "${text}")
endforeach()
file(COPY ${SOURCE_DIR}/solver_submission/stdio_main.cpp DESTINATION ${submission})
