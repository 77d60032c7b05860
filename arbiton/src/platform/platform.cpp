#include "platform/platform.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "arbiton/testing.h"
#include "arbiton/text.h"

namespace arbiton::platform {
namespace {

enum class ConsoleKind {
    plain,     // a pipe, a file or a captured run: the bytes as they are
    ansi,      // a POSIX terminal: ANSI colour codes, UTF-8 when the locale is
    windows,   // a Windows console: code page 866, colours by the console API
};

struct ConsoleState {
    ConsoleKind kind = ConsoleKind::plain;
    bool colours = false;  // colours are rendered
    bool utf8 = false;     // render code page 866 as UTF-8
    bool terminal = false; // show control bytes escaped
    bool capture = false;  // tests: keep the bytes, throw at exit
    unsigned char colour = 7;  // the foreground colour the console shows now
    std::string pending;   // bytes not yet written to standard output
    // The Windows console.
    const ConsoleCalls* calls = nullptr;
    const ConsoleCalls* test_calls = nullptr;  // set_console_calls
    unsigned short kept_attributes = 0;  // the attribute bits other than the foreground
    unsigned saved_code_page = 0;
    bool code_page_changed = false;
};
// Never destroyed: a missing verdict is reported from an exit handler,
// which may run after the static objects' destructors.
ConsoleState& console = *new ConsoleState;

// Flushing in blocks keeps memory flat even when a run writes millions of dots.
constexpr std::size_t flush_threshold = 1 << 16;

constexpr unsigned console_code_page = 866;

void flush_console() {
    if (console.pending.empty()) return;
    if (console.kind == ConsoleKind::windows) console.calls->write(console.pending);
    else if (console.capture) return;
    else detail::write_stdout_bytes(console.pending);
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

bool colours_wanted() {
    const char* no_color = std::getenv("NO_COLOR");
    return no_color == nullptr || *no_color == '\0';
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

// Puts the Windows console's code page back; safe to call more than once.
void restore_code_page() {
    if (console.kind != ConsoleKind::windows || !console.code_page_changed) return;
    flush_console();
    console.calls->set_code_page(console.saved_code_page);
    console.code_page_changed = false;
}

// A checker that returns from main instead of concluding still leaves the
// console's code page as it found it.
void restore_at_exit() { restore_code_page(); }

// Code page 866 for the run and colours that keep the background.
void start_windows_console(const ConsoleCalls* calls) {
    console.kind = ConsoleKind::windows;
    console.terminal = true;
    console.calls = calls;
    console.saved_code_page = calls->get_code_page();
    console.code_page_changed =
        console.saved_code_page != console_code_page && calls->set_code_page(console_code_page);
    unsigned short attributes = 0;
    console.colours = colours_wanted() && calls->get_attributes(attributes);
    console.kept_attributes = static_cast<unsigned short>(attributes & ~0x0F);
    console.colour = static_cast<unsigned char>(attributes & 0x0F);
    static bool restore_registered = false;
    if (!console.capture && !restore_registered) restore_registered = std::atexit(restore_at_exit) == 0;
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
    detail::prepare_standard_output();
    console.kind = ConsoleKind::plain;
    console.colours = console.utf8 = console.terminal = false;
    console.colour = 7;
    console.calls = nullptr;
    console.code_page_changed = false;
    if (console.test_calls != nullptr) {
        start_windows_console(console.test_calls);
        return;
    }
    if (console.capture) return;
    if (const ConsoleCalls* calls = detail::native_console()) {
        start_windows_console(calls);
        return;
    }
    if (detail::stdout_is_terminal()) {
        console.kind = ConsoleKind::ansi;
        console.terminal = true;
        console.colours = colours_wanted();
        console.utf8 = locale_is_utf8();
    }
}

void console_set_colour(unsigned char palette_colour) {
    if (!console.colours || palette_colour == console.colour) return;
    console.colour = palette_colour;
    if (console.kind == ConsoleKind::windows) {
        // The text so far is shown in the colour it was written in.
        flush_console();
        console.calls->set_attributes(static_cast<unsigned short>(console.kept_attributes | palette_colour));
    } else {
        emit(ansi_colour(palette_colour));
    }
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

void console_flush() { flush_console(); }

void write_standard_output(std::string_view bytes) { emit(bytes); }

void write_standard_error(std::string_view bytes) {
    if (!console.capture) detail::write_stderr_bytes(bytes);
}

void speaker_tone(unsigned frequency_hz, unsigned milliseconds) {
    if (console.kind != ConsoleKind::windows) return;
    flush_console();
    console.calls->beep(frequency_hz, milliseconds);
}

void exit_process(int code) {
    flush_console();
    restore_code_page();
    if (console.capture) throw testing::RunEnded{code};
    std::fflush(nullptr);
    std::_Exit(code);
}

bool runs_captured() { return console.capture; }

void set_capture(bool on) {
    console.capture = on;
    console.kind = ConsoleKind::plain;
    console.colours = console.utf8 = console.terminal = false;
    console.pending.clear();
}

std::string take_captured() {
    std::string bytes;
    bytes.swap(console.pending);
    return bytes;
}

void set_console_calls(const ConsoleCalls* calls) { console.test_calls = calls; }

}  // namespace arbiton::platform
