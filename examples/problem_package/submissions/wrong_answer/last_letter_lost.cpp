// Wrong: loses the last letter of the answer.
#include <algorithm>
#include <iostream>
#include <string>

int main() {
    std::string word;
    std::cin >> word;
    std::reverse(word.begin(), word.end());
    word.pop_back();
    std::cout << word << "\n";
}
