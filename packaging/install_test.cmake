# Installs a build to a fresh prefix and builds the template checker against
# the installed files, once through the CMake package and once through
# pkg-config, running its cases each time; then the template validator
# through the CMake package, with its cases.
#   cmake -DBUILD_DIR=... -DTEMPLATE_DIR=... -DTEMPLATE_VALIDATOR_DIR=... -DWORK_DIR=... -DCXX_COMPILER=...
#         -DLIBDIR=<lib folder under the prefix> [-DEXTRA_FLAGS=...] -DVERSION=... -P install_test.cmake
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

set(common -S ${TEMPLATE_DIR} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}"
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
# The CMake package.
run(${CMAKE_COMMAND} ${common} -B ${WORK_DIR}/with_package -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/with_package)
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/with_package --output-on-failure)
# arbiton_add_checker came with the package: the template built its validator
# program with it (and its cases ran that too).
if(NOT EXISTS ${WORK_DIR}/with_package/template_checker_validator)
  message(FATAL_ERROR "the CMake package did not provide arbiton_add_checker")
endif()
# pkg-config, with the CMake package out of sight.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(${CMAKE_COMMAND} ${common} -B ${WORK_DIR}/with_pkg_config -DTEMPLATE_CHECKER_USE_PKG_CONFIG=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/with_pkg_config)
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/with_pkg_config --output-on-failure)

# The numeric-model flags reach the checker's own compilation both ways.
foreach(dir IN ITEMS with_package with_pkg_config)
  file(READ ${WORK_DIR}/${dir}/compile_commands.json flags)
  if(NOT flags MATCHES "-ffp-contract=off" OR NOT flags MATCHES "-fno-fast-math")
    message(FATAL_ERROR "${dir}: the numeric-model flags are missing from the checker's compilation:\n${flags}")
  endif()
endforeach()

# The template validator: the strict reader from the CMake package.
run(${CMAKE_COMMAND} -S ${TEMPLATE_VALIDATOR_DIR} -B ${WORK_DIR}/validator_with_package -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/validator_with_package)
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/validator_with_package --output-on-failure)
