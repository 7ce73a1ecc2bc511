/*
 * Formats and appends the setup's log lines: each message is made well-formed UTF-8, any inner
 * line that begins like an entry gets a leading blank, and a local-time stamp goes in front.
 */
#include "setup/setup_log.h"

#include <cstdio>

#include "common/utf8_text.h"
#include "platform/log_append.h"
#include "platform/xdg_folders.h"

namespace halvex::setup {

std::string setupLogPath() { return krv::platform::temporaryFolder() + "/korvel-setup.log"; }

namespace {

// "YYYY-MM-DD hh:mm:ss " at text[at]: where a line of the log begins an
// entry.
bool startsEntry(std::string_view text, std::size_t at) {
  constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd ";
  // at may equal the text's size after a final line feed; then fewer than the pattern's 20
  // characters remain and it fails.
  if (text.size() - at < kPattern.size()) return false;
  for (std::size_t i = 0; i < kPattern.size(); ++i) {
    const char c = text[at + i];
    if (kPattern[i] == 'd' ? c < '0' || c > '9' : c != kPattern[i]) return false;
  }
  return true;
}

}  // namespace

std::string setupLogMessage(std::string_view message) {
  std::string text = krv::wellFormedUtf8(message);
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    // The search resumes at the new blank, which cannot begin another entry.
    if (startsEntry(text, at + 1)) text.insert(at + 1, 1, ' ');
  }
  return text;
}

std::string setupLogLine(const std::tm& localTime, std::string_view message) {
  char stamp[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 and 1.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  std::string line = stamp;
  line += setupLogMessage(message);
  line += '\n';
  return line;
}

void appendSetupLog(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time the message is dropped.
  if (::localtime_r(&now, &local) == nullptr) return;
  krv::platform::appendLogText(setupLogPath(), setupLogLine(local, message));
}

}  // namespace halvex::setup
