// POSIX and Windows versions of the system services in Platform.h; the rest
// of the tool and the host kit call these and nothing system-specific.
#include "Platform.h"

#include <cerrno>

bool FileWrite(const std::string& path, std::string_view bytes) {
    const int descriptor = FileWriteOpen(path);
    if (descriptor < 0) return false;
    bool written = true;
    while (written && !bytes.empty()) {
        const long long count = DescriptorWrite(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written) bytes.remove_prefix(static_cast<size_t>(count));
    }
    return DescriptorClose(descriptor) == 0 && written;
}

#ifdef _WIN32

// windows.h first: shellapi.h builds on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdlib>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

UINT ConsoleOutputCodePage = 0;  // the console's own, put back at exit; 0 when unchanged

void ConsoleCodePageRestore() {
    if (ConsoleOutputCodePage != 0) SetConsoleOutputCP(ConsoleOutputCodePage);
}

std::wstring Wide(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string Utf8(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);  // the terminator
    return text;
}

// Windows opens a directory for no one: the same errno as POSIX's read of
// one, so that messages agree.
int Opened(int descriptor, const std::wstring& path) {
    if (descriptor < 0 && errno == EACCES) {
        struct _stat64 status {};
        if (_wstat64(path.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR) != 0) {
            errno = EISDIR;
        }
    }
    return descriptor;
}

}  // namespace

void PlatformStart() {
    _setmode(StandardInputDescriptor, _O_BINARY);
    _setmode(StandardOutputDescriptor, _O_BINARY);
    DWORD mode = 0;
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    if (GetConsoleMode(console, &mode) != 0) {
        // Tables hold UTF-8 (the ellipsis of a cut cell, designations as
        // typed) and colour escapes.
        ConsoleOutputCodePage = GetConsoleOutputCP();
        if (ConsoleOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8) != 0) {
            std::atexit(ConsoleCodePageRestore);
        } else {
            ConsoleOutputCodePage = 0;
        }
        SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

std::vector<std::string> ArgumentsGet(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr || count != argc) {
        if (wide != nullptr) LocalFree(wide);
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

int FileReadOpen(const std::string& path) {
    const std::wstring wide = Wide(path);
    return Opened(_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT), wide);
}

int FileWriteOpen(const std::string& path) {
    const std::wstring wide = Wide(path);
    return Opened(_wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE),
                  wide);
}

// The runtime moves at most an unsigned int at once; the tool's reads and
// writes are a buffer of 64 KiB at most.
long long DescriptorRead(int descriptor, char* bytes, size_t size) {
    return _read(descriptor, bytes, static_cast<unsigned>(size));
}

// The runtime calls a pipe whose reader closed EINVAL; POSIX's name for it
// is what the tool looks for.
long long DescriptorWrite(int descriptor, const char* bytes, size_t size) {
    const int written = _write(descriptor, bytes, static_cast<unsigned>(size));
    if (written < 0 && errno == EINVAL &&
        GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) == FILE_TYPE_PIPE) {
        errno = EPIPE;
    }
    return written;
}

int DescriptorClose(int descriptor) { return _close(descriptor); }

bool InputWaits(int descriptor) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    switch (GetFileType(handle)) {
        case FILE_TYPE_PIPE: {
            // A pipe that cannot be asked is taken to wait: pushing the
            // output out once too often costs a write, never a result.
            DWORD waiting = 0;
            return PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) == 0 ||
                   waiting == 0;
        }
        case FILE_TYPE_CHAR:
            return true;  // a console: the next line is still to be typed
        default:
            return false;
    }
}

bool StandardOutputColours() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 &&
           (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

#else

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

void PlatformStart() { std::signal(SIGPIPE, SIG_IGN); }

std::vector<std::string> ArgumentsGet(int argc, char** argv) { return {argv, argv + argc}; }

// A directory opens for reading on POSIX; its first read fails with EISDIR.
int FileReadOpen(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int FileWriteOpen(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long long DescriptorRead(int descriptor, char* bytes, size_t size) {
    return ::read(descriptor, bytes, size);
}

long long DescriptorWrite(int descriptor, const char* bytes, size_t size) {
    return ::write(descriptor, bytes, size);
}

int DescriptorClose(int descriptor) { return ::close(descriptor); }

bool InputWaits(int descriptor) {
    pollfd ready{descriptor, POLLIN, 0};
    return ::poll(&ready, 1, 0) == 0;
}

bool StandardOutputColours() { return ::isatty(STDOUT_FILENO) == 1; }

#endif
