#include "platform/replacement_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/file_replace.h"

namespace krv::platform {

namespace {

// A cleaner that locks a new temporary file before its writer does makes
// the writer start again; that happening time after time is no longer
// chance but a fault, and the write fails.
constexpr int kCreateAttempts = 16;

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return path.substr(0, cut);
}

// The mkostemp pattern of the path's temporary file, in its folder.
std::string temporaryPatternOf(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
  return path.substr(0, start) + std::string(kReplacementMarker) + path.substr(start) + ".XXXXXX";
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the open file is still the one the name (in the folder, or taken
// as given for AT_FDCWD) names.
bool stillNamed(int fd, int folderFd, const char* name) {
  struct stat opened;
  struct stat named;
  return ::fstat(fd, &opened) == 0 && ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         sameFile(opened, named);
}

enum class Claim { Held, Unlockable, TakenAway };

// The writer's lock on the file it has just created under the name.
Claim claimCreated(int fd, const std::string& name) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? Claim::TakenAway : Claim::Unlockable;
  return stillNamed(fd, AT_FDCWD, name.c_str()) ? Claim::Held : Claim::TakenAway;
}

// Opens the entry for locking only, without following a link, waiting (a
// FIFO) or taking a terminal. Read and write is what a lock needs on every
// file system (NFS locks a file opened for reading only shared); a file
// that allows less is opened as it allows.
int openForLocking(int folderFd, const char* name) {
  for (const int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
    const int fd = ::openat(folderFd, name, access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
  }
  return -1;
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target, std::uint32_t mode) : target_(target) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    std::string name = temporaryPatternOf(target);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      error_ = errno;
      return;
    }
    // Taken away, the name is the cleaner's to remove.
    if (claimCreated(fd, name) == Claim::TakenAway) {
      ::close(fd);
      continue;
    }
    // mkostemp creates the file for its owner only.
    if (::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) {
      error_ = errno;
      ::unlink(name.c_str());
      ::close(fd);
      return;
    }
    path_ = std::move(name);
    fd_ = fd;
    return;
  }
  error_ = EAGAIN;
}

ReplacementFile::~ReplacementFile() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
}

bool ReplacementFile::write(const void* data, std::size_t size) {
  if (writeAll(fd_, static_cast<const std::uint8_t*>(data), size) && ::fsync(fd_) == 0) return true;
  error_ = errno;
  return false;
}

bool ReplacementFile::commit() {
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  syncFolder(folderOf(target_));
  return true;
}

void removeUnlockedFile(int folderFd, const char* name) {
  const int fd = openForLocking(folderFd, name);
  if (fd < 0) return;
  struct stat opened;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      stillNamed(fd, folderFd, name)) {
    ::unlinkat(folderFd, name, 0);
  }
  ::close(fd);
}

}  // namespace krv::platform
