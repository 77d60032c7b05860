// A checker with the mistakes that end a run without a verdict, chosen by the
// first word of its test input (argument 1 in every protocol), which it reads
// itself before the library is involved:
//   returns            start_check, reads a number, returns from main
//   exits              start_check, then exit(0)
//   exits_42           start_check, then exit(42), the validator protocol's accept
//   unstarted_returns  returns from main without start_check
//   unstarted_reads    reads the jury's answer without start_check
//   unstarted_accepts  concludes ok without start_check
#include <cstdio>
#include <cstdlib>
#include <string>

#include "arbiton/arbiton.h"

using namespace arbiton;

int main(int argc, char** argv) {
    std::string mode;
    if (argc > 1) {
        if (std::FILE* input = std::fopen(argv[1], "rb")) {
            for (int c; (c = std::fgetc(input)) != EOF && c > ' ';) mode.push_back(static_cast<char>(c));
            std::fclose(input);
        }
    }
    if (mode == "unstarted_returns") return 0;
    if (mode == "unstarted_reads") read_int32(jury_answer);
    if (mode == "unstarted_accepts") conclude(ok);
    start_check(argc, argv);
    read_int32(contestant_output);
    if (mode == "exits") std::exit(0);
    if (mode == "exits_42") std::exit(42);
    return 0;
}
