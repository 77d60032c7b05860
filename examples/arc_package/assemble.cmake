# Assembles the graph-drawing problem's package from the source tree and the
# built programs (run by the arc_package target):
#   cmake -DSOURCE_DIR=<this folder> -DOUT_DIR=<package> -DSOLVER=<arc_solver>
#         -DINPUT_VALIDATOR=<arc_validator> -DOUTPUT_VALIDATOR=<arc_checker_validator>
#         -DGENERATOR=<arc_test_generator> -DROOT=<source tree> -P assemble.cmake
# The tests are the generator's (with testdata.yaml's validator flags); every answer is arc_solver's; the
# validators' programs go into their folders; the accepted submission is
# arc_solver's sources, the checker's numeric model they place arcs by and
# the library's (POSIX) in one folder, their includes made local, with
# stdio_main.cpp.
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR}/data/sample ${OUT_DIR}/data/secret)
file(COPY ${SOURCE_DIR}/problem.yaml ${SOURCE_DIR}/problem_statement ${SOURCE_DIR}/input_validators
  ${SOURCE_DIR}/output_validators ${SOURCE_DIR}/submissions DESTINATION ${OUT_DIR})
file(COPY ${SOURCE_DIR}/data/testdata.yaml DESTINATION ${OUT_DIR}/data)
file(COPY ${INPUT_VALIDATOR} DESTINATION ${OUT_DIR}/input_validators/arc_validator)
file(COPY ${OUTPUT_VALIDATOR} DESTINATION ${OUT_DIR}/output_validators/arc_checker)

execute_process(COMMAND ${GENERATOR} ${OUT_DIR}/data/secret RESULT_VARIABLE code)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${GENERATOR} failed: ${code}")
endif()
# The samples: the triangle and K5, a drawing and a NO.
file(RENAME ${OUT_DIR}/data/secret/01-triangle.in ${OUT_DIR}/data/sample/1-triangle.in)
file(RENAME ${OUT_DIR}/data/secret/04-k5.in ${OUT_DIR}/data/sample/2-k5.in)

set(work ${OUT_DIR}.work)
file(GLOB tests ${OUT_DIR}/data/sample/*.in ${OUT_DIR}/data/secret/*.in)
foreach(test IN LISTS tests)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  file(COPY_FILE ${test} ${work}/input.txt)
  execute_process(COMMAND ${SOLVER} WORKING_DIRECTORY ${work} RESULT_VARIABLE code)
  if(NOT code STREQUAL "0" OR NOT EXISTS ${work}/answer.txt)
    message(FATAL_ERROR "arc_solver failed on ${test}: ${code}")
  endif()
  string(REGEX REPLACE "\\.in$" ".ans" answer ${test})
  file(COPY_FILE ${work}/answer.txt ${answer})
endforeach()
file(REMOVE_RECURSE ${work})

set(submission ${OUT_DIR}/submissions/accepted/arc_solver)
file(MAKE_DIRECTORY ${submission})
file(GLOB sources ${ROOT}/arc_solver/*.cpp ${ROOT}/arc_solver/*.h ${ROOT}/arbiton/src/*.cpp ${ROOT}/arbiton/src/*.h
  ${ROOT}/arbiton/include/arbiton/*.h ${ROOT}/arbiton/src/platform/*_posix.cpp ${ROOT}/arbiton/src/platform/platform.cpp
  ${ROOT}/arbiton/src/platform/*.h ${ROOT}/arc_checker/model/*.cpp ${ROOT}/arc_checker/model/*.h)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  get_filename_component(folder ${source} DIRECTORY)
  if(folder STREQUAL "${ROOT}/arc_solver" AND name STREQUAL "main.cpp")
    continue()
  endif()
  # The platform layer's files.h would meet the library's own.
  if(folder STREQUAL "${ROOT}/arbiton/src/platform" AND name STREQUAL "files.h")
    set(name platform_files.h)
  endif()
  file(READ ${source} text)
  string(REPLACE "#include \"platform/files.h\"" "#include \"platform_files.h\"" text "${text}")
  string(REPLACE "#include \"platform/" "#include \"" text "${text}")
  string(REPLACE "#include \"arbiton/" "#include \"" text "${text}")
  string(REPLACE "#include \"model/" "#include \"" text "${text}")
  file(WRITE ${submission}/${name} "${text}")
endforeach()
file(COPY ${SOURCE_DIR}/solver_submission/stdio_main.cpp DESTINATION ${submission})
