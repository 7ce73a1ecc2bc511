/*
 * Builds paths the system refuses to read and keeps strerror's text for the refusal. The choice
 * depends on the effective user, because root ignores permission bits: for root a self-referencing
 * link or a write-only kernel file is used instead of a folder or file without permissions.
 */
#include "tests/kit/unreadable_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kit {

UnreadableFolder::UnreadableFolder(const std::string& parent, const std::string& name) : path(parent + "/" + name) {
  if (::geteuid() == 0) {
    // The link's target is its own name, resolved beside it, so following it loops.
    reason = ::symlink(name.c_str(), path.c_str()) == 0 ? std::generic_category().message(ELOOP) : "no link";
  } else {
    reason = ::mkdir(path.c_str(), 0) == 0 ? std::generic_category().message(EACCES) : "no folder";
  }
}

UnreadableFolder::~UnreadableFolder() {
  // Root's link needs no change to be removed; only the permissionless folder does.
  if (::geteuid() != 0) ::chmod(path.c_str(), 0755);
}

std::string makeUnreadableFile(const std::string& path) {
  ::unlink(path.c_str());
  if (::geteuid() == 0) {
    if (::symlink("/proc/sys/vm/drop_caches", path.c_str()) != 0) return {};
  } else {
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0);
    if (made < 0) return {};
    ::close(made);
  }
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file >= 0) {
    ::close(file);
    return {};
  }
  return std::generic_category().message(errno);
}

}  // namespace kit
