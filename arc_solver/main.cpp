#include "solver.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

// The program takes no arguments: its files have fixed names in the
// current directory.
int main() {
#ifdef _WIN32
  // The message line ends in LF as elsewhere, not the text mode's CR LF.
  ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
  return arc_solver::run_arc_solver();
}
