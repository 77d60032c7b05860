#include "protocols.h"

#include <charconv>
#include <string>

#include "platform/files.h"
#include "platform/platform.h"

namespace arbiton::detail {
namespace {

// The feedback folder of a problem-package validator, as given. Never
// destroyed, like the library's other state: a missing verdict is reported
// from an exit handler.
std::string& feedback_dir = *new std::string;

// An open-ended argument count: the protocol passes flags after its files.
constexpr int any_count = INT_MAX;

// The feedback files appear whole, like the result file.
std::string feedback_path(const char* name) {
    std::string path = feedback_dir;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    return path + name;
}

// The comment without its edge blanks.
std::string_view trimmed_comment(const VerdictReport& report) {
    std::string_view comment = report.comment.view();
    while (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
    while (!comment.empty() && comment.back() == ' ') comment.remove_suffix(1);
    return comment;
}

// "<name> <comment>" in UTF-8; a partially correct verdict starts with its
// points when with_fraction is set. The comment loses its edge blanks.
std::string verdict_line(const VerdictReport& report, bool with_fraction) {
    std::string line;
    if (with_fraction && report.verdict == partially_correct) line = fraction_text(report.fraction) + " ";
    line += message_utf8(report.name.view());
    const std::string_view comment = trimmed_comment(report);
    if (!comment.empty()) line += " " + message_utf8(comment);
    return line;
}

// DOMjudge and Kattis: 42 accepted, 43 rejected, anything else a judge error.
[[noreturn]] void report_validator(const VerdictReport& report) {
    const std::string line = verdict_line(report, true) + "\n";
    // Without a feedback folder (a wrong argument count) standard error is all there is.
    if (feedback_dir.empty()) {
        platform::write_standard_error(line);
        platform::exit_process(1);
    }
    bool written = platform::replace_file_contents(feedback_path("judgemessage.txt"), line);
    // The contestant sees the result name only: comments may quote the jury's answer.
    if (report.verdict == wrong_answer || report.verdict == presentation_error)
        written = platform::replace_file_contents(feedback_path("teammessage.txt"), message_utf8(report.name.view()) + "\n") && written;
    if (!written) {
        platform::write_standard_error(message_utf8("Невозможно создать файл результатов в "_cp866.view()) + feedback_dir +
                                       ": " + line);
        platform::exit_process(1);
    }
    if (report.verdict == judge_failure) {
        platform::write_standard_error(line);
        platform::exit_process(1);
    }
    // A partially correct verdict has no points to carry here: it is a rejection.
    platform::exit_process(report.verdict == ok ? 42 : 43);
}

// The exit-code convention: 0 ok, 1 wrong answer, 2 presentation error,
// 3 failure of the check, 7 partial points; one line on standard output.
[[noreturn]] void report_exitcode(const VerdictReport& report) {
    platform::write_standard_output(verdict_line(report, true) + "\n");
    switch (report.verdict) {
        case ok: platform::exit_process(0);
        case wrong_answer: platform::exit_process(1);
        case presentation_error: platform::exit_process(2);
        case partially_correct: platform::exit_process(7);
        default: platform::exit_process(3);
    }
}

// CMS: the score on standard output, the message on standard error, exit 0;
// a failure of the check is a non-zero exit. The first line of standard
// error, which the contestant sees, is the result name alone: a comment may
// quote the jury's answer, and goes on a line for the jury's eyes only.
// Every character that CMS refuses in a message is written as \xHH.
[[noreturn]] void report_cms(const VerdictReport& report) {
    std::string message = message_utf8(report.name.view(), true) + "\n";
    const std::string_view comment = trimmed_comment(report);
    if (!comment.empty()) message += "ADMIN_MESSAGE: " + message_utf8(comment, true) + "\n";
    if (report.verdict == judge_failure) {
        platform::write_standard_error(message);
        platform::exit_process(1);
    }
    const double score = report.verdict == ok ? 1.0 : report.verdict == partially_correct ? report.fraction : 0.0;
    platform::write_standard_output(fraction_text(score) + "\n");
    platform::write_standard_error(message);
    platform::exit_process(0);
}

}  // namespace

ArgumentLayout argument_layout(Protocol protocol) {
    switch (protocol) {
        case protocol_validator:
            return {3, any_count, 1, 0, 2, 4,
                    "Программа должна запускаться с параметрами: <INPUT-FILE> <ANSWER-FILE> <FEEDBACK-DIR> [<флаги>] < <OUTPUT-FILE>"_cp866};
        case protocol_exitcode:
            return {3, any_count, 1, 2, 3, 4,
                    "Программа должна запускаться с параметрами: <INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE>"_cp866};
        case protocol_cms:
            return {3, any_count, 1, 3, 2, 4,
                    "Программа должна запускаться с параметрами: <INPUT-FILE> <ANSWER-FILE> <OUTPUT-FILE>"_cp866};
        default:
            return {3, 4, 1, 2, 3, 5, usage_text};
    }
}

void take_protocol_arguments(Protocol protocol, const char* const* argv) {
    feedback_dir.clear();
    if (protocol == protocol_validator) feedback_dir = argv[3];
}

void report_verdict(Protocol protocol, const VerdictReport& report) {
    switch (protocol) {
        case protocol_validator: report_validator(report);
        case protocol_exitcode: report_exitcode(report);
        default: report_cms(report);  // protocol_cms; the checkers' own is reported by conclude

    }
}

std::string message_utf8(std::string_view cp866, bool cms_safe) {
    std::string out;
    for (const char ch : cp866) {
        const auto byte = static_cast<unsigned char>(ch);
        const char32_t code_point = byte < 0x80 ? byte : arbiton::detail::cp866_upper[byte - 0x80];
        // CMS refuses U+007F to U+00BF besides the control characters: code
        // page 866 brings four of them (\xf8 degree, \xfa middle dot, \xfd
        // currency sign, \xff no-break space).
        if (code_point < 32 || code_point == 127 || (cms_safe && code_point >= 0x7F && code_point <= 0xBF)) {
            out += "\\x";
            out += "0123456789abcdef"[byte >> 4];
            out += "0123456789abcdef"[byte & 15];
        } else {
            out += cp866_to_utf8(std::string_view(&ch, 1));
        }
    }
    return out;
}

std::string fraction_text(double value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string text(digits, end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace arbiton::detail
