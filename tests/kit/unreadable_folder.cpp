#include "tests/kit/unreadable_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kit {

UnreadableFolder::UnreadableFolder(const std::string& parent, const std::string& name) : path(parent + "/" + name) {
  if (::geteuid() == 0) {
    reason = ::symlink(name.c_str(), path.c_str()) == 0 ? std::generic_category().message(ELOOP) : "no link";
  } else {
    reason = ::mkdir(path.c_str(), 0) == 0 ? std::generic_category().message(EACCES) : "no folder";
  }
}

UnreadableFolder::~UnreadableFolder() {
  if (::geteuid() != 0) ::chmod(path.c_str(), 0755);
}

}  // namespace kit
