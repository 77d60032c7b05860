/*
 * Runs checker and validator bodies inside the test's own process and hands back how they ended. A
 * run that ends by throwing RunEnded is caught in run_caught, which keeps its exit code and
 * console bytes. Both run_check and run_validation switch capture on and drop leftover console
 * bytes before the body starts.
 */
#include "arbiton/testing.h"

#include <fstream>
#include <sstream>

#include "arbiton/check.h"
#include "arbiton/validation.h"
#include "platform/platform.h"
#include "validation_internal.h"

namespace arbiton::testing {

void capture_runs() { platform::set_capture(true); }

std::string take_console_bytes() { return platform::take_captured(); }

CheckRun run_caught(const std::function<void()>& body) {
    CheckRun run;
    // A body that returns without ending the run leaves ended at its default; other exceptions
    // pass through.
    try {
        body();
    } catch (const RunEnded& end) {
        run.ended = true;
        run.exit_code = end.exit_code;
    }
    run.console = take_console_bytes();
    return run;
}

CheckRun run_check(const std::vector<std::string>& argv, const std::function<void()>& body) {
    std::vector<const char*> pointers;
    for (const std::string& arg : argv) pointers.push_back(arg.c_str());
    // The list ends in a null pointer as main's does, and the count passed on leaves it out.
    pointers.push_back(nullptr);
    capture_runs();
    take_console_bytes();
    CheckRun run = run_caught([&] {
        start_check(static_cast<int>(argv.size()), pointers.data());
        body();
    });
    // As the end of the process would: no file stays open (Windows removes
    // no open file, so the test could not clean up).
    test_input.close();
    contestant_output.close();
    jury_answer.close();
    if (argv.size() == 5) {
        std::ifstream file(argv[4], std::ios::binary);
        run.result_exists = file.is_open();
        std::ostringstream bytes;
        bytes << file.rdbuf();
        run.result = bytes.str();
    }
    return run;
}

ValidationRun run_validation(std::string_view test, const std::vector<std::string>& flags,
                             const std::function<void()>& body) {
    capture_runs();
    take_console_bytes();
    detail::set_validation_flags(flags);
    open_strict_bytes(validated_input, test);
    // Cleared so that a body that ends nothing does not report an earlier run's message.
    detail::last_validation_message.clear();
    const CheckRun run = run_caught(body);
    close_strict_stream(validated_input);
    return {run.ended, run.exit_code, detail::last_validation_message};
}

}  // namespace arbiton::testing
