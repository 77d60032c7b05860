# cpu_add_kernels(<target> <isa> <source>...): the sources of <target>'s
# kernels for one instruction set (plain, sse2, avx or avx2, as cpu::Isa),
# compiled with that set's flags and nothing else of the target, as the
# object library <target>_<isa>. Sets beyond plain are built on x86-64 only
# (CPU_KERNELS_X86_64, as the compiler says; the sources' table is then
# absent and cpu/kernels.h tells the code the same). Each object of a set
# wider than the baseline is checked by a test to define no code that other
# translation units could reach: its only external definitions are data.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#if !defined(__x86_64__)
#error not x86-64
#endif
int main() { return 0; }" CPU_KERNELS_X86_64)

set(CPU_KERNELS_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_isolated.sh)

function(cpu_add_kernels target isa)
  if(isa STREQUAL "plain")
    set(flags "")
  elseif(NOT CPU_KERNELS_X86_64)
    return()
  elseif(isa STREQUAL "sse2")
    set(flags -msse2)
  elseif(isa STREQUAL "avx")
    set(flags -mavx)
  elseif(isa STREQUAL "avx2")
    set(flags -mavx2 -mpopcnt -mbmi)
  else()
    message(FATAL_ERROR "cpu_add_kernels: unknown instruction set ${isa} (plain, sse2, avx, avx2)")
  endif()
  set(objects ${target}_${isa})
  add_library(${objects} OBJECT ${ARGN})
  target_compile_options(${objects} PRIVATE ${flags})
  # The target's own definitions, and cpu/kernels.h.
  target_compile_definitions(${objects} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_link_libraries(${objects} PRIVATE cpu_kernels)
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
  target_link_libraries(${target} PUBLIC cpu_kernels)
  if(ARBITON_TESTS AND NOT isa MATCHES "^(plain|sse2)$" AND NOT WIN32)
    add_test(NAME cpu_kernels.isolated.${objects}
             COMMAND sh ${CPU_KERNELS_CHECK_SCRIPT} ${CMAKE_NM} $<TARGET_OBJECTS:${objects}>
             COMMAND_EXPAND_LISTS)
  endif()
endfunction()
