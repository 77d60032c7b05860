#include "arbiton/check.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "arbiton/stream_failure.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "protocols.h"

namespace arbiton {

CheckStream test_input;
CheckStream contestant_output;
CheckStream jury_answer;
Text255 result_file_path;

namespace {

// The result file is opened by the whole argument; result_file_path keeps
// it for the decisions, cut at 255 like every text. Never destroyed: a run
// that ends without a verdict is reported from an exit handler, which may
// run after the static objects' destructors.
std::string& result_file_full_path = *new std::string;

// After two failed attempts at the result file the report goes to the console.
int result_file_failures = 0;

// Fixed before main by the program's protocol source, if it has one.
constinit Protocol protocol = protocol_arbiton;
std::span<const char* const> extra_args;

// start_check has run (it may have ended the run itself).
bool check_started = false;
// The exit handler that reports a missing verdict is registered.
bool verdict_guarded = false;
// The report of a checker's mistake is under way: conclude keeps its comment.
bool reporting_misuse = false;

// A checker's mistakes about the run, reported as failures of the check.
[[noreturn]] void conclude_misuse(const Text255& comment) {
    reporting_misuse = true;
    conclude(judge_failure, comment);
}

// Runs at exit: every verdict ends the process at once (_Exit), so a
// process that exits normally has reported none. In-process tests end their
// runs by exceptions and exit normally: nothing is reported for them.
void report_missing_verdict() {
    if (platform::runs_captured()) return;
    conclude_misuse(check_started ? "Программа проверки завершилась без вердикта"_cp866
                                  : "Программа проверки завершилась без вердикта и без вызова start_check"_cp866);
}

void write_colored(unsigned char colour, const Text255& text) {
    if (!result_file_path.empty()) return;
    platform::console_set_colour(colour);
    platform::console_write(text.view());
    platform::console_set_colour(7);
}

// The result file's three CR LF lines.
std::string result_file_text(int number, const Text255& name, const Text255& comment) {
    std::string content = ".Arbiton Result Number = " + std::to_string(number) + "\r\n";
    content += ".Result name (optional) = " + name.str() + "\r\n";
    content += ".Check Comments = " + comment.str() + "\r\n";
    return content;
}

// Writes the result file whole: a reader never sees a part of it. A result
// file that is the console's own file gets it after the console's bytes so far.
bool write_result_file(int number, const Text255& name, const Text255& comment) {
    platform::console_flush();
    return platform::replace_file_contents(result_file_full_path, result_file_text(number, name, comment));
}

// Before anything is read: a result file that is one of the files the run
// reads would destroy it, so the run fails on the console instead; a
// previous run's result is emptied, so that a run killed before its end
// leaves no verdict behind.
void ready_result_file(const char* const* file_args) {
    const std::optional<platform::FileIdentity> result = platform::file_identity(result_file_full_path);
    if (result && result->regular) {
        for (int i = 0; i < 3; ++i) {
            const std::optional<platform::FileIdentity> read = platform::file_identity(file_args[i]);
            if (!read || read->device != result->device || read->inode != result->inode) continue;
            result_file_path = Text255();
            result_file_full_path.clear();
            conclude(judge_failure, "Файл результатов совпадает с читаемым файлом "_cp866 + Text255(file_args[i]));
        }
    }
    platform::empty_regular_file(result_file_full_path);
}

void close_streams() {
    test_input.close();
    contestant_output.close();
    jury_answer.close();
}

}  // namespace

void start_check(int argc, const char* const* argv) {
    check_started = true;
    if (!platform::runs_captured()) detail::guard_verdict();
    platform::prepare_process_files();
    platform::console_init();
    close_streams();
    result_file_path = Text255();
    result_file_full_path.clear();
    result_file_failures = 0;
    extra_args = {};
    const int count = argc - 1;
    const detail::ArgumentLayout layout = detail::argument_layout(protocol);
    if (count < layout.min_count || count > layout.max_count) conclude(judge_failure, layout.usage);
    if (protocol == protocol_arbiton) {
        if (count == 4) {
            result_file_full_path = argv[4];
            result_file_path = Text255(result_file_full_path);
            if (!result_file_path.empty()) ready_result_file(argv + 1);
        }
    } else {
        detail::take_protocol_arguments(protocol, argv);
        if (argc > layout.first_extra) extra_args = {argv + layout.first_extra, argv + argc};
    }
    open_stream(test_input, argv[layout.input], role_input);
    if (layout.output == 0) open_standard_input(contestant_output, role_output);
    else open_stream(contestant_output, argv[layout.output], role_output);
    open_stream(jury_answer, argv[layout.answer], role_answer);
}

void conclude(Verdict verdict, const Text255& comment) { detail::conclude_scored(verdict, comment, 0.0); }

void conclude_partial(double fraction, const Text255& comment) {
    if (!(fraction >= 0.0 && fraction <= 1.0)) conclude(judge_failure, "Доля баллов вне отрезка [0, 1]"_cp866);
    detail::conclude_scored(partially_correct, comment, fraction + 0.0);  // + 0.0: no negative zero
}

std::span<const char* const> extra_arguments() { return extra_args; }

void detail::conclude_scored(Verdict verdict, const Text255& given_comment, double fraction) {
    Text255 comment = given_comment;
    // A verdict without start_check judged files it never opened (all of them
    // empty): whatever it is, the check has failed.
    if (!check_started && !reporting_misuse && !platform::runs_captured()) {
        reporting_misuse = true;
        verdict = judge_failure;
        comment = "Программа проверки вынесла вердикт без вызова start_check"_cp866;
        fraction = 0.0;
    }
    if (verdict == ok) {
        contestant_output.skip_chars(blank_chars);
        if (!contestant_output.at_eof()) conclude(extra_output, Text255());
    }
    Verdict reported = verdict;
    Text255 text = comment;
    Text255 name;
    unsigned char colour = 12;
    switch (verdict) {
        case judge_failure:
            platform::speaker_tone(100, 30);
            name = "Облом"_cp866;
            break;
        case extra_output:
            name = "PE Неверный формат вывода"_cp866;
            colour = 11;
            reported = presentation_error;
            text = "Лишняя информация в выходном файле"_cp866;
            break;
        case presentation_error:
            name = "PE Неверный формат вывода"_cp866;
            break;
        case ok:
            name = "ok"_cp866;
            colour = 10;
            break;
        case partially_correct:
            name = "PC Частично-верный ответ"_cp866;
            colour = 14;
            break;
        case wrong_answer:
            name = "WA Неверный ответ"_cp866;
            break;
        default:
            conclude(judge_failure, "Неизвестный код ???"_cp866);
    }
    // Nothing is read any more: the descriptors go back to the system before
    // the report needs one (a run short of them still writes its result).
    close_streams();
    if (protocol != protocol_arbiton)
        detail::report_verdict(protocol, {reported, verdict == extra_output, name, text, fraction});
    write_colored(colour, name);

    platform::clear_file_error();
    if (!result_file_path.empty() && !write_result_file(reported, name, text)) {
        // One more attempt can succeed (creating the file again truncates it);
        // after that the failure is reported on the console.
        const platform::FileError error = platform::last_file_error();
        Text255 failure = "Невозможно создать файл результатов"_cp866;
        if (!error.file_explains) failure = failure + " "_cp866 + result_file_path + ": "_cp866 + Text255(error.reason);
        if (++result_file_failures >= 2) result_file_path = Text255();
        conclude(judge_failure, failure);
    }

    write_colored(7, " "_cp866 + text + " "_cp866);
    platform::console_end_line();
    if (reported == judge_failure) platform::exit_process(4);
    platform::console_set_colour(7);
    platform::exit_process(reported == ok || !result_file_path.empty() ? 0 : reported);
}

namespace detail {
int stream_failure_catchers = 0;
}  // namespace detail

void stream_error(const CheckStream& stream, Verdict verdict, const Text255& message) {
    StreamFailure failure{verdict, message, stream.role};
    if (stream.role != role_output) {
        failure.verdict = judge_failure;
        failure.comment = message + " ("_cp866 + stream.file_name + ")"_cp866;
    }
    if (detail::stream_failure_catchers > 0) throw detail::StreamFailureSignal{failure};
    conclude(failure.verdict, failure.comment);
}

// The console belongs to the verdict in the other protocols.
void write_console(const Text255& text) {
    if (protocol == protocol_arbiton) platform::console_write(text.view());
}

bool detail::guard_verdict() {
    if (!verdict_guarded) verdict_guarded = std::atexit(report_missing_verdict) == 0;
    return true;
}

void detail::read_before_start_check() {
    conclude_misuse("Программа проверки читает файл до вызова start_check"_cp866);
}

bool detail::select_protocol(Protocol selected) {
    protocol = selected;
    return true;
}

Protocol detail::selected_protocol() { return protocol; }

}  // namespace arbiton
