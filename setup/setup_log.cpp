#include "setup/setup_log.h"

#include <cstdio>

#include "platform/log_append.h"
#include "platform/xdg_folders.h"

namespace halvex::setup {

std::string setupLogPath() { return krv::platform::temporaryFolder() + "/korvel-setup.log"; }

std::string setupLogLine(const std::tm& localTime, std::string_view message) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d ", localTime.tm_year + 1900,
                localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  std::string line = stamp;
  line.append(message);
  line += '\n';
  return line;
}

void appendSetupLog(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return;
  krv::platform::appendLogText(setupLogPath(), setupLogLine(local, message));
}

}  // namespace halvex::setup
