// Whole-process times of checkers run in turn on one drawing folder, each as
// `PROGRAM input.txt output.txt answer.txt` in the folder with its console
// sent to /dev/null: for each program the median wall time, from just before
// posix_spawn to the end of wait4 (the start, the run and the end of the
// process, without a shell's own start-up), and the median CPU time of the
// process and all its threads (user and system, from wait4).
//
//   process_timer RUNS FOLDER PROGRAM [PROGRAM...]
//
// Prints one line per program: "WALL_MS CPU_MS". Fails (exit code 2) when a
// program cannot be started.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// One run: false when the program cannot be started.
bool run_once(const std::string& program, double& wall_ms, double& cpu_ms) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string in = "input.txt", out = "output.txt", ans = "answer.txt";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), in.data(), out.data(), ans.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: process_timer RUNS FOLDER PROGRAM [PROGRAM...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    if (chdir(argv[2]) != 0) {
        std::fprintf(stderr, "process_timer: no folder %s\n", argv[2]);
        return 2;
    }
    const std::vector<std::string> programs(argv + 3, argv + argc);
    std::vector<std::vector<double>> wall(programs.size()), cpu(programs.size());
    for (int k = 0; k < runs; ++k) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            double w = 0, c = 0;
            if (!run_once(programs[p], w, c)) {
                std::fprintf(stderr, "process_timer: cannot run %s\n", programs[p].c_str());
                return 2;
            }
            wall[p].push_back(w);
            cpu[p].push_back(c);
        }
    }
    for (std::size_t p = 0; p < programs.size(); ++p) std::printf("%.2f %.2f\n", median(wall[p]), median(cpu[p]));
    return 0;
}
