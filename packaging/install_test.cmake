# Installs a build to a fresh prefix and builds the examples of the guide
# from their installed copies (share/doc/arbiton/examples), against the
# installed files: the template once through the CMake package and once
# through pkg-config, the others through the CMake package, running their
# cases each time.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCXX_COMPILER=... -DLIBDIR=<lib folder under the prefix>
#         -DDOCDIR=<doc folder under the prefix> -DEXAMPLES=<checker;...> -DVALIDATOR_EXAMPLES=<validator;...>
#         [-DEXTRA_FLAGS=...]
#         -DVERSION=... -P install_test.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code STREQUAL "0")
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "failed (${code}): ${shown}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# What a checker author gets, and nothing private.
foreach(path IN ITEMS
    bin/compare_checker include/arbiton/arbiton.h include/arbiton/check.h ${LIBDIR}/libarbiton.a
    ${LIBDIR}/cmake/arbiton/arbitonConfig.cmake ${LIBDIR}/cmake/arbiton/arbitonConfigVersion.cmake
    ${LIBDIR}/cmake/arbiton/arbiton_run_case.cmake
    ${LIBDIR}/pkgconfig/arbiton.pc share/man/man1/compare_checker.1.gz share/man/man3/arbiton.3.gz
    include/arbiton/validation.h bin/arc_validator bin/polygon_validator share/man/man1/arc_validator.1.gz
    share/man/man1/polygon_validator.1.gz)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(path IN ITEMS include/arbiton/testing.h include/platform include/arbiton/platform.h)
  if(EXISTS ${prefix}/${path})
    message(FATAL_ERROR "installed but private: ${path}")
  endif()
endforeach()
# The in-process test hooks: their own component, nothing else in it.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/testing --component testing)
file(GLOB_RECURSE testing_files RELATIVE ${WORK_DIR}/testing ${WORK_DIR}/testing/*)
if(NOT testing_files STREQUAL "include/arbiton/testing.h")
  message(FATAL_ERROR "the testing component holds: ${testing_files}")
endif()
file(READ ${prefix}/${LIBDIR}/cmake/arbiton/arbitonConfigVersion.cmake version_file)
if(NOT version_file MATCHES "PACKAGE_VERSION \"${VERSION}\"")
  message(FATAL_ERROR "the CMake package does not report version ${VERSION}")
endif()

# The sanitizer runtimes need the shared C++ runtime; otherwise the checkers
# carry it inside.
set(static_runtime ON)
if(EXTRA_FLAGS MATCHES "sanitize")
  set(static_runtime OFF)
endif()
set(common -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DARBITON_STATIC_RUNTIME=${static_runtime})
set(examples ${prefix}/${DOCDIR}/examples)
find_program(readelf readelf)

# Each example through the CMake package, from its installed copy.
foreach(example IN LISTS EXAMPLES)
  if(NOT EXISTS ${examples}/${example}/CMakeLists.txt OR NOT EXISTS ${examples}/${example}/cases)
    message(FATAL_ERROR "not installed: ${DOCDIR}/examples/${example}")
  endif()
  set(build ${WORK_DIR}/${example})
  run(${CMAKE_COMMAND} -S ${examples}/${example} -B ${build} ${common} -DCMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${build})
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)
  # arbiton_add_checker came with the package: the validator program was
  # built (and the cases ran it too).
  if(NOT EXISTS ${build}/${example}_validator)
    message(FATAL_ERROR "${example}: the CMake package did not provide arbiton_add_checker")
  endif()
  # The checker runs on a machine with the C library alone.
  if(readelf AND static_runtime)
    execute_process(COMMAND ${readelf} -d ${build}/${example} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
    if(dynamic MATCHES "NEEDED[^\n]*(libstdc[+][+]|libgcc_s)")
      message(FATAL_ERROR "${example} needs the shared C++ runtime:\n${dynamic}")
    endif()
  endif()
  file(READ ${build}/compile_commands.json flags)
  if(NOT flags MATCHES "-ffp-contract=off" OR NOT flags MATCHES "-fno-fast-math")
    message(FATAL_ERROR "${example}: the numeric-model flags are missing from the checker's compilation:\n${flags}")
  endif()
endforeach()

# The input validators (plain programs on the library).
foreach(example IN LISTS VALIDATOR_EXAMPLES)
  if(NOT EXISTS ${examples}/${example}/CMakeLists.txt OR NOT EXISTS ${examples}/${example}/cases)
    message(FATAL_ERROR "not installed: ${DOCDIR}/examples/${example}")
  endif()
  set(build ${WORK_DIR}/${example})
  run(${CMAKE_COMMAND} -S ${examples}/${example} -B ${build} ${common} -DCMAKE_PREFIX_PATH=${prefix})
  run(${CMAKE_COMMAND} --build ${build})
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)
endforeach()

# The template through pkg-config, with the CMake package out of sight: its
# flags alone bring C++20 and the numeric model.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
set(build ${WORK_DIR}/template_checker_pkg_config)
run(${CMAKE_COMMAND} -S ${examples}/template_checker -B ${build} ${common} -DTEMPLATE_CHECKER_USE_PKG_CONFIG=ON)
run(${CMAKE_COMMAND} --build ${build})
run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)
file(READ ${build}/compile_commands.json flags)
if(NOT flags MATCHES "-std=c\\+\\+20" OR NOT flags MATCHES "-ffp-contract=off" OR NOT flags MATCHES "-fno-fast-math")
  message(FATAL_ERROR "pkg-config: C++20 or the numeric-model flags are missing from the checker's compilation:\n${flags}")
endif()
