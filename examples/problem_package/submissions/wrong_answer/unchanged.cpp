// Wrong: prints the word as it is (right on palindromes only).
#include <iostream>
#include <string>

int main() {
    std::string word;
    std::cin >> word;
    std::cout << word << "\n";
}
