# Run by CPack on the staged files before it builds the package: removes the
# compiler's .comment and .note sections from the programs and the objects of
# the static library, as Debian's dh_strip does. Needs binutils' strip.
find_program(strip_program strip)
if(NOT strip_program)
  return()
endif()
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/*")
file(GLOB_RECURSE archives "${CPACK_TEMPORARY_DIRECTORY}/*.a")
foreach(file IN LISTS programs)
  execute_process(COMMAND ${strip_program} --remove-section=.comment --remove-section=.note ${file}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
foreach(file IN LISTS archives)
  execute_process(COMMAND ${strip_program} --strip-debug --enable-deterministic-archives
      --remove-section=.comment --remove-section=.note ${file}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
