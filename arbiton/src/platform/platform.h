// The only code that touches the terminal, the speaker and the end of the
// process. Everything here is internal to the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arbiton::platform {

// Decides how the console is rendered. Standard output that is a pipe or a
// file gets the code page 866 bytes untouched. A POSIX terminal gets ANSI
// colours (unless NO_COLOR is set) and UTF-8 text when its locale is UTF-8.
// A Windows console runs in code page 866 (the previous one is restored at
// exit) with colours set through the console API (unless NO_COLOR is set).
void console_init();

// Colour numbers of the standard 16-colour text palette (7, 10, 11, 12, 14).
void console_set_colour(unsigned char palette_colour);
void console_write(std::string_view cp866_bytes);
void console_end_line();  // CR LF
// Writes the console bytes held so far, so that a result file that is the
// console's own file receives its bytes after them.
void console_flush();

// Standard output and standard error as they are, for the protocols that
// report there (no colours, no code-page rendering). Output goes through the
// console's buffer, so it keeps its order with console writes and is
// captured in tests; errors are ignored, as on the console.
void write_standard_output(std::string_view bytes);
void write_standard_error(std::string_view bytes);

// A tone of the given frequency for the given time, then silence (only a
// Windows console has a speaker to drive; elsewhere it is omitted).
void speaker_tone(unsigned frequency_hz, unsigned milliseconds);

// Flushes the console, puts the console's code page back and ends the
// process (or, when runs are captured, throws testing::RunEnded).
[[noreturn]] void exit_process(int code);

// Whether path names a folder: Windows refuses to open one, where POSIX
// opens it and fails at the first read.
bool is_folder(const char* path);

// For in-process tests: capture console bytes plainly and throw at exit.
void set_capture(bool on);
bool runs_captured();
std::string take_captured();

// The Windows console calls the console rendering makes. On Windows the real
// ones (GetConsoleOutputCP, SetConsoleOutputCP, GetConsoleScreenBufferInfo,
// SetConsoleTextAttribute, Beep, WriteFile) are used when standard output is
// a console; a test puts recorders in their place with set_console_calls.
struct ConsoleCalls {
    unsigned (*get_code_page)();
    bool (*set_code_page)(unsigned code_page);
    bool (*get_attributes)(unsigned short& attributes);
    bool (*set_attributes)(unsigned short attributes);
    void (*beep)(unsigned frequency_hz, unsigned milliseconds);
    void (*write)(std::string_view bytes);
};

// For in-process tests: the next console_init renders through calls, as on a
// Windows console, on any system (nullptr: back to the real console).
void set_console_calls(const ConsoleCalls* calls);

namespace detail {

// The operating system's side, in platform_posix.cpp or platform_windows.cpp.

// Readies standard output: SIGPIPE ignored where it exists, binary mode on Windows.
void prepare_standard_output();
// A POSIX terminal (isatty); always false on Windows, whose console is native_console.
bool stdout_is_terminal();
// The real console calls when standard output is a Windows console, else nullptr.
const ConsoleCalls* native_console();
// Write the bytes to standard output or standard error as they are; errors are ignored.
void write_stdout_bytes(std::string_view bytes);
void write_stderr_bytes(std::string_view bytes);

}  // namespace detail

}  // namespace arbiton::platform
