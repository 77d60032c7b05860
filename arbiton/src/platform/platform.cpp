#include "platform/platform.h"

#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arbiton/testing.h"
#include "arbiton/text.h"

namespace arbiton::platform {
namespace {

struct ConsoleState {
    bool colours = false;  // write ANSI colour codes
    bool utf8 = false;     // render code page 866 as UTF-8
    bool terminal = false; // show control bytes escaped
    bool capture = false;  // tests: keep the bytes, throw at exit
    unsigned char colour = 7;  // the colour the terminal shows now
    std::string pending;   // bytes not yet written to standard output
};
ConsoleState console;

// Flushing in blocks keeps memory flat even when a run writes millions of dots.
constexpr std::size_t flush_threshold = 1 << 16;

// Console errors are ignored: the verdict is carried by the exit code and the result file.
void write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void flush_console() {
    if (console.capture || console.pending.empty()) return;
    write_all(STDOUT_FILENO, console.pending);
    console.pending.clear();
}

void emit(std::string_view bytes) {
    console.pending.append(bytes);
    if (console.pending.size() >= flush_threshold) flush_console();
}

bool locale_is_utf8() {
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        value = std::getenv(name);
        if (value != nullptr && *value != '\0') break;
        value = nullptr;
    }
    if (value == nullptr) return false;
    std::string lowered;
    for (const char* p = value; *p != '\0'; ++p) lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    return lowered.find("utf-8") != std::string::npos || lowered.find("utf8") != std::string::npos;
}

// ANSI foreground codes of the palette colours the library uses; 7 is the
// terminal's own default colour.
const char* ansi_colour(unsigned char palette_colour) {
    switch (palette_colour) {
        case 10: return "\x1b[92m";
        case 11: return "\x1b[96m";
        case 12: return "\x1b[91m";
        case 14: return "\x1b[93m";
        default: return "\x1b[39m";
    }
}

// A terminal acts on control bytes: those inside a text (bytes 0 to 31 and
// 127, which a contestant's output may bring into a comment) are shown as
// \xHH instead, so that they cannot move the cursor, recolour or retitle.
std::string escape_control_bytes(std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 32 && b != 127) {
            shown.push_back(ch);
            continue;
        }
        shown += "\\x";
        shown.push_back(hex[b >> 4]);
        shown.push_back(hex[b & 15]);
    }
    return shown;
}

}  // namespace

void console_init() {
    // A reader that has gone away must not end the run with a signal: console
    // errors are ignored and the verdict still reaches the exit code.
    std::signal(SIGPIPE, SIG_IGN);
    const bool terminal = !console.capture && ::isatty(STDOUT_FILENO) == 1;
    const char* no_color = std::getenv("NO_COLOR");
    console.colours = terminal && (no_color == nullptr || *no_color == '\0');
    console.utf8 = terminal && locale_is_utf8();
    console.terminal = terminal;
}

void console_set_colour(unsigned char palette_colour) {
    if (!console.colours || palette_colour == console.colour) return;
    console.colour = palette_colour;
    emit(ansi_colour(palette_colour));
}

void console_write(std::string_view cp866_bytes) {
    std::string escaped;
    if (console.terminal) {
        escaped = escape_control_bytes(cp866_bytes);
        cp866_bytes = escaped;
    }
    if (console.utf8) emit(cp866_to_utf8(cp866_bytes));
    else emit(cp866_bytes);
}

void console_end_line() { emit("\r\n"); }

void write_standard_output(std::string_view bytes) { emit(bytes); }

void write_standard_error(std::string_view bytes) {
    if (!console.capture) write_all(STDERR_FILENO, bytes);
}

void speaker_tone(unsigned, unsigned) {
    // There is no speaker to drive here, so the tone and its wait are omitted.
}

void exit_process(int code) {
    if (console.capture) throw testing::RunEnded{code};
    flush_console();
    std::fflush(nullptr);
    std::_Exit(code);
}

void set_capture(bool on) {
    console.capture = on;
    console.colours = console.utf8 = console.terminal = false;
    console.pending.clear();
}

std::string take_captured() {
    std::string bytes;
    bytes.swap(console.pending);
    return bytes;
}

}  // namespace arbiton::platform
