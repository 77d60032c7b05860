// A plain model of the comparison rule: the console line a pair of files
// must give, from the whole files at once. Shared by the property test and
// the fuzz target.
#pragma once

#include <string>

#include "arbiton/text.h"

namespace compare_model {

inline bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The non-blank bytes of a file up to its end or its first byte 26.
inline std::string characters(const std::string& file) {
    std::string kept;
    for (char c : file) {
        if (c == 26) break;
        if (!blank(c)) kept.push_back(c);
    }
    return kept;
}

// The console line the rule prescribes for files with these characters.
inline std::string expected_console_of_characters(const std::string& out, const std::string& ans) {
    std::string comment;
    std::string name = "WA Неверный ответ";
    std::size_t i = 0;
    while (i < out.size() && i < ans.size() && out[i] == ans[i]) ++i;
    if (i == out.size() && i == ans.size()) {
        name = "ok";
    } else if (i == out.size()) {
        comment = "Слишком короткий ответ";
    } else if (i == ans.size() && i > 0) {
        comment = "Слишком длинный ответ";
    } else {
        std::string mismatch;
        arbiton::utf8_to_cp866_string("\" вместо \"", mismatch);
        std::string position;
        arbiton::utf8_to_cp866_string("\" в позиции ", position);
        std::string name866;
        arbiton::utf8_to_cp866_string(name, name866);
        return name866 + " \"" + out[i] + mismatch + (i < ans.size() ? ans[i] : '\x1a') + position +
               std::to_string(i + 1) + " \r\n";
    }
    std::string line;
    arbiton::utf8_to_cp866_string(name + " " + comment + " \r\n", line);
    return line;
}

// The console line the rule prescribes for this pair.
inline std::string expected_console(const std::string& output, const std::string& answer) {
    return expected_console_of_characters(characters(output), characters(answer));
}

}  // namespace compare_model
