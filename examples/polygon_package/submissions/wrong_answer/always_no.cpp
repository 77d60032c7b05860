// Wrong: answers NO whatever the polygon.
#include <cstdio>

int main() { std::puts("NO"); }
