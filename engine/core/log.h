#pragma once
// The engine's one log function. Every line goes to the debugger output
// (standard error here) and, once a mode has opened it, to halvex.log.

#include <cstdint>
#include <cstdio>
#include <string>

namespace halvex {

// Longest line in bytes, including the terminating zero; longer output is cut.
inline constexpr size_t kLogLineBuffer = 2048;

// Formats one line (printf-style) and writes it with a newline to the
// debugger output and, when open, to the log file, which is flushed at once.
// Each output gets the line in one write, under a lock, so lines of several
// threads never mix. A cut line ends before a UTF-8 sequence that would not
// fit whole; control characters are written as '?'.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Closes the open log file and opens the path anew (emptied). Returns the
// new handle, or null when the file cannot be opened; later lines then go to
// the debugger output only. A symbolic link, a folder, a FIFO or a device in
// the file's place is left untouched and said on the debugger output
// ("Logdatei nicht geöffnet, keine gewöhnliche Datei: " + path); any other
// failure (a read-only folder, say) is said there once as "Logdatei nicht
// schreibbar: " + path. An empty path only closes the log file.
std::FILE* openLogFile(const std::string& path);

// Whether lines go to a log file as well.
bool logFileOpen();

// For measurements that must not time the log's output: while on, logLine
// neither formats nor writes its line but only counts it. Turning it on
// sets the count to zero.
void countLogLinesOnly(bool on);
// The lines counted since counting was last turned on.
std::uint64_t countedLogLines();

}  // namespace halvex
