// Accepted as well: blanks and line ends anywhere do not matter.
#include <iostream>
#include <string>

int main() {
    std::string word;
    std::cin >> word;
    std::cout << "  ";
    for (auto it = word.rbegin(); it != word.rend(); ++it) std::cout << *it << " \r\n";
}
