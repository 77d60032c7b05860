// The Windows side of the platform layer: the console API, binary standard
// output and the speaker.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

namespace arbiton::platform {

bool is_folder(const char* path) {
    // The same narrow-path conversion as fopen's.
    const DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace detail {
namespace {

HANDLE output_handle() { return ::GetStdHandle(STD_OUTPUT_HANDLE); }

void write_all(DWORD standard_handle, std::string_view bytes) {
    const HANDLE handle = ::GetStdHandle(standard_handle);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) == 0 || written == 0) break;
        done += written;
    }
}

void write_console(std::string_view bytes) { write_all(STD_OUTPUT_HANDLE, bytes); }

unsigned get_code_page() { return ::GetConsoleOutputCP(); }

bool set_code_page(unsigned code_page) { return ::SetConsoleOutputCP(code_page) != 0; }

bool get_attributes(unsigned short& attributes) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (::GetConsoleScreenBufferInfo(output_handle(), &info) == 0) return false;
    attributes = info.wAttributes;
    return true;
}

bool set_attributes(unsigned short attributes) { return ::SetConsoleTextAttribute(output_handle(), attributes) != 0; }

void beep(unsigned frequency_hz, unsigned milliseconds) { ::Beep(frequency_hz, milliseconds); }

const ConsoleCalls real_console = {get_code_page, set_code_page, get_attributes, set_attributes, beep,
                                   write_console};

}  // namespace

void prepare_standard_output() {
    // In text mode the C runtime turns every LF into CR LF, so the CR LF the
    // library writes would reach a pipe or a file as CR CR LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
}

bool stdout_is_terminal() { return false; }

const ConsoleCalls* native_console() {
    // _isatty is true for any character device, the NUL device included;
    // only a real console has a console mode.
    DWORD mode = 0;
    const HANDLE handle = output_handle();
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) return nullptr;
    return &real_console;
}

void write_stdout_bytes(std::string_view bytes) { write_all(STD_OUTPUT_HANDLE, bytes); }

void write_stderr_bytes(std::string_view bytes) { write_all(STD_ERROR_HANDLE, bytes); }

}  // namespace detail
}  // namespace arbiton::platform
