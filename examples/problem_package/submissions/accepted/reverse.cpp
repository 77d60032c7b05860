/*
 * Reads one blank-delimited word and prints it backwards, so abc gives cba.
 */
#include <algorithm>
#include <iostream>
#include <string>

int main() {
    std::string word;
    std::cin >> word;
    std::reverse(word.begin(), word.end());
    std::cout << word << "\n";
}
