// A trial task with many right answers: a permutation of 1..n in which no
// two neighbours differ by 1 (the test input gives n, 4 <= n <= 200000; such
// a permutation always exists). Any of them is accepted, so the checker
// judges the property and never reads the jury's answer.
#include <cstdint>
#include <vector>

#include "arbiton/arbiton.h"

using namespace arbiton;

int main(int argc, char** argv) {
    start_check(argc, argv);
    // In the test input a value outside the range is the jury's mistake.
    const std::int32_t n = read_int32(test_input, 4, 200000, "n");

    // Each value's place (the ordinal of its token), 0 while it is unseen.
    std::vector<std::int64_t> seen_at(static_cast<std::size_t>(n) + 1, 0);
    std::int32_t previous = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Not a number or too few: a presentation error; outside 1..n: a
        // wrong answer; both name "p" and the token's ordinal.
        const std::int32_t p = read_int32(contestant_output, 1, n, "p");
        const std::int64_t place = contestant_output.tokens_read;
        if (seen_at[p] != 0)
            conclude(wrong_answer, "Число "_cp866 + int_to_text(p) + " встречается дважды (токены "_cp866 +
                                       int_to_text(seen_at[p]) + " и "_cp866 + int_to_text(place) + ")"_cp866);
        seen_at[p] = place;
        if (i > 1 && (p - previous == 1 || previous - p == 1))
            conclude(wrong_answer, "Соседи "_cp866 + int_to_text(previous) + " и "_cp866 + int_to_text(p) +
                                       " отличаются на 1 (токен "_cp866 + int_to_text(place) + ")"_cp866);
        previous = p;
    }
    // n distinct values in 1..n: a permutation. ok checks that nothing follows.
    conclude(ok);
}
