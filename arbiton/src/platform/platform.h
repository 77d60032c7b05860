// The only code that touches the terminal, the speaker and the end of the
// process. Everything here is internal to the library.
#pragma once

#include <string>
#include <string_view>

namespace arbiton::platform {

// Decides how the console is rendered: ANSI colours only on a terminal with
// NO_COLOR unset, UTF-8 text only on a terminal whose locale is UTF-8;
// anything else gets the code page 866 bytes untouched.
void console_init();

// Colour numbers of the standard 16-colour text palette (7, 10, 11, 12, 14).
void console_set_colour(unsigned char palette_colour);
void console_write(std::string_view cp866_bytes);
void console_end_line();  // CR LF

// Standard output and standard error as they are, for the protocols that
// report there (no colours, no code-page rendering). Output goes through the
// console's buffer, so it keeps its order with console writes and is
// captured in tests; errors are ignored, as on the console.
void write_standard_output(std::string_view bytes);
void write_standard_error(std::string_view bytes);

// A tone of the given frequency for the given time, then silence.
void speaker_tone(unsigned frequency_hz, unsigned milliseconds);

// Flushes the console and ends the process (or, when runs are captured,
// throws testing::RunEnded).
[[noreturn]] void exit_process(int code);

// For in-process tests: capture console bytes plainly and throw at exit.
void set_capture(bool on);
std::string take_captured();

}  // namespace arbiton::platform
