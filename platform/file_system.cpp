#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/bus_error_guard.h"

namespace krv::platform {

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

PathKind kindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  if (S_ISREG(st.st_mode)) return PathKind::File;
  return PathKind::Other;
}

// What an already resolved path names, links followed.
PathKind kindAt(const std::string& resolved) {
  struct stat st;
  return ::stat(resolved.c_str(), &st) == 0 ? kindOf(st) : PathKind::Missing;
}

void unmap(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return;
  unguardMapping(data);
  ::munmap(const_cast<std::uint8_t*>(data), size);
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Splits at '/' and '\', dropping empty components.
std::vector<std::string> splitComponents(const std::string& path) {
  std::vector<std::string> parts;
  std::string current;
  for (const char c : path) {
    if (isSeparator(c)) {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// The name in folder that equals wanted without regard to case, or nothing.
std::optional<std::string> findCaseless(const std::string& folder, const std::string& wanted) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (equalsIgnoringCase(name, wanted) && (!best || name < *best)) best = name;
  }
  ::closedir(dir);
  return best;
}

// Where the longest beginning of the path that ends before a '/' and names
// an existing folder as it is written ends ('\' an ordinary character of
// it); 0 when there is none.
std::size_t literalFolderEnd(const std::string& path) {
  for (std::size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0; cut = path.rfind('/', cut - 1)) {
    struct stat st;
    if (::stat(path.substr(0, cut).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return cut;
  }
  return 0;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string resolvePath(const std::string& path) {
  // A path that names something as it is written is that path: '\' is an
  // ordinary character of names here, and a folder the system gave (a home
  // folder such as "/home/a\b") is never traded for another one.
  if (path.empty() || exists(path)) return path;
  // So is its longest beginning that names a folder; only the names below
  // it are matched as names written for a Windows install.
  const std::size_t base = literalFolderEnd(path);
  const std::vector<std::string> parts = splitComponents(path.substr(base));
  std::string result = base > 0 ? path.substr(0, base) + '/' : (isSeparator(path.front()) ? "/" : "");
  bool found = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string name = part;
    if (found && part != "." && part != "..") {
      const std::string exact = result + part;
      if (!exists(exact)) {
        if (auto match = findCaseless(result, part)) {
          name = *match;
        } else {
          found = false;
        }
      }
    }
    result += name;
    if (i + 1 < parts.size()) result += '/';
  }
  if (isSeparator(path.back()) && !parts.empty()) result += '/';
  return result;
}

PathKind pathKind(const std::string& path) { return kindAt(resolvePath(path)); }

std::optional<std::vector<FolderEntry>> listFolder(const std::string& path) {
  const std::string folder = resolvePath(path);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  const int dirFd = ::dirfd(dir);
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry listed{name, PathKind::Other, entry->d_type == DT_LNK};
    struct stat st;
    switch (entry->d_type) {
      case DT_DIR: listed.kind = PathKind::Folder; break;
      case DT_REG: listed.kind = PathKind::File; break;
      case DT_LNK:
        listed.kind = ::fstatat(dirFd, name.c_str(), &st, 0) == 0 ? kindOf(st) : PathKind::Missing;
        break;
      case DT_UNKNOWN:
        listed.isLink = ::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        listed.kind = ::fstatat(dirFd, name.c_str(), &st, 0) == 0 ? kindOf(st) : PathKind::Missing;
        break;
      default: break;
    }
    entries.push_back(std::move(listed));
  }
  ::closedir(dir);
  return entries;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat st;
  if (::stat(resolvePath(path).c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string canonicalPath(const std::string& path) {
  const std::string resolved = resolvePath(path);
  char* real = ::realpath(resolved.empty() ? "." : resolved.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result = real;
  std::free(real);
  return result;
}

std::uint32_t newFileMode() {
  // The mask cannot be read without setting it, which would race with
  // other threads creating files; the kernel reports it here since 4.7.
  std::uint32_t mask = 022;
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) {
        mask = value;
        break;
      }
    }
    std::fclose(status);
  }
  return 0666 & ~mask;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

int FileHandle::release() { return std::exchange(fd_, -1); }

FileHandle openForReading(const std::string& path) {
  const std::string resolved = resolvePath(path);
  // Only a regular file is opened: opening a FIFO waits for a writer, and
  // opening a device may do something of its own. The open cannot wait
  // either (O_NONBLOCK, which regular files ignore), and the open file is
  // checked again, since the name may have been swapped in between.
  if (kindAt(resolved) != PathKind::File) return FileHandle();
  FileHandle file(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st;
  if (!file.valid() || ::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return FileHandle();
  return file;
}

std::optional<std::size_t> readBlock(const FileHandle& file, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

WritableFile openRegularForWriting(const std::string& path) {
  WritableFile result;
  // Not emptied by the open: only once it is known to be a regular file.
  FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!file.valid()) {
    // A link (ELOOP), a folder, or a FIFO without a reader (ENXIO).
    result.notRegular = errno == ELOOP || errno == EISDIR || errno == ENXIO;
    return result;
  }
  struct stat st;
  if (::fstat(file.fd(), &st) != 0) return result;
  if (!S_ISREG(st.st_mode)) {
    result.notRegular = true;
    return result;
  }
  if (::ftruncate(file.fd(), 0) != 0) return result;
  result.file = std::move(file);
  return result;
}

std::size_t readFully(const FileHandle& file, void* out, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(out);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(file.fd(), bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::optional<std::uint64_t> fileSize(const FileHandle& file) {
  struct stat st;
  if (!file.valid() || ::fstat(file.fd(), &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

FileView::FileView(FileView&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this != &other) {
    unmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

FileView::~FileView() { unmap(data_, size_); }

FileView mapForReading(const FileHandle& file, std::size_t size) {
  FileView view;
  if (!file.valid() || size == 0) return view;
  void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd(), 0);
  if (p == MAP_FAILED) return view;
  if (!guardMapping(p, size)) {
    ::munmap(p, size);
    return view;
  }
  view.data_ = static_cast<const std::uint8_t*>(p);
  view.size_ = size;
  return view;
}

std::uint32_t newProgramMode() {
  const std::uint32_t mode = newFileMode();
  return mode | ((mode & 0444) >> 2);
}

}  // namespace krv::platform
