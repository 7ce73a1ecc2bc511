/*
 * Formats log lines and sends each one whole to the debugger output and, when open, to the log
 * file. A mutex guards the file handle and serialises the writes. The count-only switch and its
 * counter are atomics read without the lock. openLogFile closes the old file under the lock, opens
 * the new one outside it, then installs the new handle under the lock again.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string_view>

#include "common/utf8_text.h"
#include "platform/debug_output.h"
#include "platform/file_system.h"

namespace halvex {

namespace {

std::mutex gLogMutex;
std::FILE* gLogFile = nullptr;
std::atomic<bool> gCountOnly{false};
std::atomic<std::uint64_t> gCountedLines{0};

// Control characters (a newline or an escape in a name from the game's
// data, say) would forge lines or drive a terminal: written as '?'.
void maskControlCharacters(char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) text[i] = '?';
  }
}

}  // namespace

void logLine(const char* format, ...) {
  if (gCountOnly.load(std::memory_order_relaxed)) {
    gCountedLines.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  char buffer[kLogLineBuffer];
  va_list args;
  va_start(args, format);
  // vsnprintf returns the length it wanted, which can exceed the buffer. A negative result is
  // treated as an empty line.
  const int formatted = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);

  size_t length = formatted < 0 ? 0 : static_cast<size_t>(formatted);
  // After a cut the text is trimmed back from the buffer size minus one to its last whole UTF-8
  // sequence. This keeps at least one byte free for the newline, so buffer[length] is always in
  // bounds.
  if (length >= sizeof buffer) length = krv::withoutCutSequence(buffer, sizeof buffer - 1);
  maskControlCharacters(buffer, length);
  buffer[length] = '\n';  // in place of the terminating zero: the line goes out in one piece
  const std::string_view line(buffer, length + 1);

  // Formatting and masking happen before the lock; only the two writes are held under it.
  const std::lock_guard<std::mutex> lock(gLogMutex);
  krv::platform::writeDebugOutput(line);
  if (gLogFile != nullptr) {
    std::fwrite(line.data(), 1, line.size(), gLogFile);
    std::fflush(gLogFile);
  }
}

void countLogLinesOnly(bool on) {
  // The count restarts only when counting is turned on, so it can still be read after counting is
  // turned off.
  if (on) gCountedLines.store(0, std::memory_order_relaxed);
  gCountOnly.store(on, std::memory_order_relaxed);
}

std::uint64_t countedLogLines() { return gCountedLines.load(std::memory_order_relaxed); }

bool logFileOpen() {
  const std::lock_guard<std::mutex> lock(gLogMutex);
  return gLogFile != nullptr;
}

std::FILE* openLogFile(const std::string& path) {
  {
    const std::lock_guard<std::mutex> lock(gLogMutex);
    // The old file is closed even if the new one then fails to open, so a failed open leaves no
    // log file.
    if (gLogFile != nullptr) std::fclose(gLogFile);
    gLogFile = nullptr;
  }
  if (path.empty()) return nullptr;  // names no file: only closes
  krv::platform::WritableFile opened = krv::platform::openRegularForWriting(path);
  if (opened.notRegular) {
    // gLogFile is null and the mutex is not held, so these calls to logLine reach only the
    // debugger output and do not block on the lock.
    logLine("Logdatei nicht geöffnet, keine gewöhnliche Datei: %s", path.c_str());
  } else if (!opened.file.valid()) {
    logLine("Logdatei nicht schreibbar: %s", path.c_str());
  }
  std::FILE* file = opened.file.valid() ? ::fdopen(opened.file.fd(), "w") : nullptr;
  // Once fdopen owns the descriptor, release() hands it over from opened.file to the FILE, which a
  // later fclose closes.
  if (file != nullptr) opened.file.release();

  const std::lock_guard<std::mutex> lock(gLogMutex);
  gLogFile = file;
  return gLogFile;
}

}  // namespace halvex
