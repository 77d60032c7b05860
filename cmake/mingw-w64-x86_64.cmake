# Cross-builds the programs and the tests for 64-bit Windows with Debian's
# MinGW-w64 GCC (packages g++-mingw-w64-x86-64-posix and mingw-w64):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-windows -j 4
# The tests run under Wine: ctest --test-dir build-windows (see README.md).
#
# MinGW-w64 GCC keeps long double as the x87 80-bit extended format that the
# arc checker's verdicts depend on; MSVC and clang-cl make it a 64-bit double.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(arbiton_mingw_prefix x86_64-w64-mingw32)
# The posix thread model: the C++ runtime's std::thread and std::mutex work.
set(CMAKE_C_COMPILER ${arbiton_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${arbiton_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${arbiton_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${arbiton_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime (libgcc, libstdc++, winpthreads): each .exe runs on a bare
# Windows without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run the Windows programs under Wine unless told otherwise. Wine
# started with address-space randomisation now and then fails at once ("failed
# to map the shared user data"), so it runs without it where setarch can.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(arbiton_wine NAMES wine wine64)
  find_program(arbiton_setarch setarch)
  if(arbiton_wine AND arbiton_setarch)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${arbiton_setarch} x86_64 -R ${arbiton_wine})
  elseif(arbiton_wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${arbiton_wine})
  endif()
endif()
