#include "setup/setup_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

bool appendLogText(const std::string& path, std::string_view text) {
  // O_NONBLOCK: a FIFO planted under the name fails at once instead of
  // waiting for a reader.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                        0600);
  if (fd < 0) return false;
  struct stat status;
  bool written = false;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()) {
    ssize_t n = 0;
    do {
      n = ::write(fd, text.data(), text.size());
    } while (n < 0 && errno == EINTR);
    written = n == static_cast<ssize_t>(text.size());
  }
  ::close(fd);
  return written;
}

void appendSetupLog(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return;
  appendLogText(setupLogPath(), setupLogLine(local, message));
}

}  // namespace halvex::setup
