#include "solver.h"

// The program takes no arguments: its files have fixed names in the
// current directory.
int main() { return polygon_solver::run_polygon_solver(); }
