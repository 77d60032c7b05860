#include "arbiton/check.h"

#include <cstdio>
#include <string>

#include "arbiton/stream_failure.h"
#include "platform/platform.h"

namespace arbiton {

CheckStream test_input;
CheckStream contestant_output;
CheckStream jury_answer;
Text255 result_file_path;

namespace {

// The result file is opened by the whole argument; result_file_path keeps
// it for the decisions, cut at 255 like every text.
std::string result_file_full_path;

// After two failed attempts at the result file the report goes to the console.
int result_file_failures = 0;

void write_colored(unsigned char colour, const Text255& text) {
    if (!result_file_path.empty()) return;
    platform::console_set_colour(colour);
    platform::console_write(text.view());
    platform::console_set_colour(7);
}

// Creates (or truncates) the result file and writes its three CR LF lines.
bool write_result_file(int number, const Text255& name, const Text255& comment) {
    std::FILE* file = std::fopen(result_file_full_path.c_str(), "wb");
    if (file == nullptr) return false;
    std::string content = ".Arbiton Result Number = " + std::to_string(number) + "\r\n";
    content += ".Result name (optional) = " + name.str() + "\r\n";
    content += ".Check Comments = " + comment.str() + "\r\n";
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

void close_streams() {
    test_input.close();
    contestant_output.close();
    jury_answer.close();
}

}  // namespace

void start_check(int argc, const char* const* argv) {
    platform::console_init();
    close_streams();
    result_file_path = Text255();
    result_file_full_path.clear();
    result_file_failures = 0;
    const int count = argc - 1;
    if (count != 3 && count != 4) conclude(judge_failure, usage_text);
    if (count == 4) {
        result_file_full_path = argv[4];
        result_file_path = Text255(result_file_full_path);
    }
    open_stream(test_input, argv[1], role_input);
    open_stream(contestant_output, argv[2], role_output);
    open_stream(jury_answer, argv[3], role_answer);
}

void conclude(Verdict verdict, const Text255& comment) {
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
    write_colored(colour, name);

    if (!result_file_path.empty() && !write_result_file(reported, name, text)) {
        // One more attempt can succeed (creating the file again truncates it);
        // after that the failure is reported on the console.
        if (++result_file_failures >= 2) result_file_path = Text255();
        conclude(judge_failure, "Невозможно создать файл результатов"_cp866);
    }

    write_colored(7, " "_cp866 + text + " "_cp866);
    platform::console_end_line();
    if (reported == judge_failure) platform::exit_process(4);
    close_streams();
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

void write_console(const Text255& text) { platform::console_write(text.view()); }

}  // namespace arbiton
