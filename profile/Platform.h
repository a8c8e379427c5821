// The few system services the tool and the profile loader need that differ
// between POSIX and Windows: the standard streams as bytes, files opened for
// reading and writing, whether a read would wait, a terminal that shows
// colour, and how lines of text end. Everything else the tool does is the
// same code on both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Set up once at the start of the tool. POSIX: SIGPIPE is ignored, so that a
// closed pipe shows as EPIPE on the write and the tool ends through its own
// exit path. Windows: standard input and output carry bytes as they are (no
// CRLF folding, no end at Ctrl-Z), and a console shows UTF-8 and colour
// escapes while the tool runs.
void PlatformStart();

// The command line in UTF-8. POSIX hands the bytes over as typed; Windows
// hands a program its arguments in the ANSI code page, so they are taken from
// the wide command line instead.
std::vector<std::string> ArgumentsGet(int argc, char** argv);

// A file opened for reading, bytes as they are and not inherited by child
// processes (the path in UTF-8): its descriptor, or -1 with errno set. A directory is EISDIR on
// every system, whether or not the system opens one.
int FileReadOpen(const std::string& path);
// A file created or truncated for writing, as FileReadOpen.
int FileWriteOpen(const std::string& path);
// read(2), write(2) and close(2) on a descriptor: the count moved, or -1 with
// errno set. A write to a pipe whose reader has gone is EPIPE everywhere.
long long DescriptorRead(int descriptor, char* bytes, size_t size);
long long DescriptorWrite(int descriptor, const char* bytes, size_t size);
int DescriptorClose(int descriptor);
// The bytes as the whole of the file at path (UTF-8), created or truncated;
// false when it cannot be opened, written or closed, with errno set.
bool FileWrite(const std::string& path, std::string_view bytes);
constexpr int StandardInputDescriptor = 0;
constexpr int StandardOutputDescriptor = 1;

// Whether a read of the descriptor would wait for more input now: nothing is
// waiting in the pipe or the terminal. A regular file never waits.
bool InputWaits(int descriptor);

// Standard output is a terminal that shows colour escapes.
bool StandardOutputColours();

// Lines of text end in CRLF on Windows (what its editors, consoles and
// spreadsheets expect) and in LF elsewhere.
#ifdef _WIN32
constexpr bool LinesEndInCrlf = true;
#else
constexpr bool LinesEndInCrlf = false;
#endif
