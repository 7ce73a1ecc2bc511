#include "platform/log_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace krv::platform {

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

}  // namespace krv::platform
