# arbiton_install_program(TARGET [MAN page-source | MAN_LINK page]): TARGET is
# installed to bin/ with its man page (MAN: the roff source) or a link to the
# page of the program it is a form of (MAN_LINK: e.g. compare_checker.1 for
# compare_checker_validator), both in share/man. It is linked with the C++
# runtime statically, so the installed program needs nothing but the C
# library: a judging machine gets it without a compiler's run-time packages.
# Its relocations are resolved at start and then made read-only (Debian's
# hardening flags), which changes nothing a run computes.
# The sanitizer runtimes need the shared C++ runtime, so a sanitizer build
# keeps it. Without the target (a subsystem left out of the build) nothing
# happens.
function(arbiton_install_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAN;MAN_LINK" "")
  if(NOT TARGET ${target})
    return()
  endif()
  if(NOT ARBITON_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  if(arg_MAN)
    arbiton_install_man_page(${arg_MAN})
  endif()
  if(arg_MAN_LINK)
    string(REGEX MATCH "[0-9]$" section "${arg_MAN_LINK}")
    set(suffix "")
    if(ARBITON_GZIP)
      set(suffix .gz)
    endif()
    set(link ${CMAKE_BINARY_DIR}/man/links/${target}.${section}${suffix})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man/links)
    file(CREATE_LINK ${arg_MAN_LINK}${suffix} ${link} SYMBOLIC)
    install(FILES ${link} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT documentation)
  endif()
endfunction()

# arbiton_install_man_page(SOURCE): a roff page (name.section, with
# @PROJECT_VERSION@ for the version) installed, compressed the way Debian
# wants it, to share/man/man<section>.
find_program(ARBITON_GZIP gzip)
function(arbiton_install_man_page source)
  get_filename_component(source ${source} ABSOLUTE)
  get_filename_component(name ${source} NAME)
  string(REGEX MATCH "[0-9]$" section "${name}")
  set(page ${CMAKE_BINARY_DIR}/man/${name})
  configure_file(${source} ${page} @ONLY)
  if(ARBITON_GZIP)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${ARBITON_GZIP} -9 -n -c ${page} > ${page}.gz
      DEPENDS ${page} VERBATIM)
    add_custom_target(man_${name} ALL DEPENDS ${page}.gz)
    set(page ${page}.gz)
  endif()
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT documentation)
endfunction()
