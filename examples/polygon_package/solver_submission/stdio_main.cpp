// polygon_solver as a submission: the judging system gives the test on
// standard input and takes the answer from standard output, where the
// solver reads input.txt and writes answer.txt in its working folder. This
// main runs it in a folder of its own and passes the files through. The
// package's build puts it beside polygon_solver's sources in
// submissions/accepted/polygon_solver/.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "solver.h"

namespace {

// Copies all of from to to; false on an error.
bool copy_stream(std::FILE* from, std::FILE* to) {
    char block[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, from)) > 0)
        if (std::fwrite(block, 1, got, to) != got) return false;
    return !std::ferror(from);
}

}  // namespace

int main() {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/polygon_solver.XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) return 1;
    std::FILE* input = std::fopen("input.txt", "wb");
    if (input == nullptr || !copy_stream(stdin, input) || std::fclose(input) != 0) return 1;
    polygon_solver::run_polygon_solver();
    std::FILE* answer = std::fopen("answer.txt", "rb");
    const bool copied = answer != nullptr && copy_stream(answer, stdout);
    if (answer != nullptr) std::fclose(answer);
    std::remove("input.txt");
    std::remove("answer.txt");
    ::chdir("/");
    ::rmdir(folder.c_str());
    return copied && std::fflush(stdout) == 0 ? 0 : 1;
}
