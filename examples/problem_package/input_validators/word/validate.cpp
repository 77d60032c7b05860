// The input: one line of 1 to 1000 lowercase letters. Exit 42 when it is
// valid, 43 otherwise (the problem-package input validator convention).
#include <cstdio>

int main() {
    int length = 0;
    int c = 0;
    while ((c = std::getchar()) != EOF && c >= 'a' && c <= 'z') ++length;
    if (c != '\n' || length < 1 || length > 1000 || std::getchar() != EOF) return 43;
    return 42;
}
