// Wrong: claims that no test can be drawn.
#include <cstdio>

int main() { std::puts("NO"); }
