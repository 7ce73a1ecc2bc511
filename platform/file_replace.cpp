#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/replacement_file.h"

namespace krv::platform {

namespace {

bool isLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// What the link at the path holds, as written in it; nothing when the path
// is no link (or no longer one).
std::optional<std::string> linkText(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
  // The size lstat gives may be 0 on some file systems, and the link may
  // change in between: a full buffer is read again, larger.
  std::string text(static_cast<std::size_t>(std::max<off_t>(st.st_size, 255)) + 1, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// The temporary files of the one name in its folder.
void removeLeftoversOfName(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) {
    removeReplacementLeftovers(".", {path});
  } else {
    removeReplacementLeftovers(cut == 0 ? "/" : path.substr(0, cut), {path.substr(cut + 1)});
  }
}

}  // namespace

std::optional<std::string> replacementTarget(const std::string& path) {
  std::string current = path;
  for (int followed = 0;; ++followed) {
    const std::optional<std::string> target = linkText(current);
    if (!target) return current;
    if (followed == kLinkLimit) return std::nullopt;
    if (!target->empty() && target->front() == '/') {
      current = *target;
    } else {
      const std::size_t cut = current.find_last_of('/');
      current = (cut == std::string::npos ? std::string() : current.substr(0, cut + 1)) + *target;
    }
  }
}

void removeReplacementLeftoversOf(const std::string& path) {
  // Beside the link as well: a run from before links were written through
  // left its temporary file there.
  removeLeftoversOfName(path);
  const std::optional<std::string> target = replacementTarget(path);
  if (target && *target != path) removeLeftoversOfName(*target);
}

bool isReplacementLeftoverOf(std::string_view name, std::string_view fileName) {
  constexpr std::size_t kSuffix = 7;  // '.' and six letters or digits
  if (fileName.empty() || !name.starts_with(kReplacementMarker)) return false;
  name.remove_prefix(kReplacementMarker.size());
  if (name.size() != fileName.size() + kSuffix || !name.starts_with(fileName) || name[fileName.size()] != '.') {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(fileName.size() + 1), name.end(), isLetterOrDigit);
}

void removeReplacementLeftovers(const std::string& folder, const std::vector<std::string>& fileNames) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    struct stat st;
    if (std::any_of(fileNames.begin(), fileNames.end(),
                    [name](const std::string& of) { return isReplacementLeftoverOf(name, of); }) &&
        ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      leftovers.emplace_back(name);
    }
  }
  for (const std::string& name : leftovers) removeUnlockedFile(dirFd, name.c_str());
  ::closedir(dir);
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

ReplaceResult replaceFileContent(const std::string& path, const void* data, std::size_t size) {
  struct stat old;
  const mode_t mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? static_cast<mode_t>(old.st_mode & 0777)
                                                                                : static_cast<mode_t>(newFileMode());
  return replaceFileContent(path, data, size, mode);
}

ReplaceResult replaceFileContent(const std::string& path, const void* data, std::size_t size, std::uint32_t mode,
                                 int* reason) {
  // Hands on the failure's errno value.
  const auto failed = [reason](ReplaceResult result, int error) {
    if (reason != nullptr) *reason = error;
    return result;
  };
  const std::optional<std::string> target = replacementTarget(path);
  if (!target) return failed(ReplaceResult::NotWritable, ELOOP);
  // A link leads only into a file or to one to be made: a link to a device
  // or a FIFO does not make that korvel's to replace.
  struct stat named;
  if (*target != path && ::stat(target->c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    return failed(ReplaceResult::NotWritable, S_ISDIR(named.st_mode) ? EISDIR : EPERM);
  }
  ReplacementFile file(*target, mode);
  if (!file.valid()) return failed(ReplaceResult::NotWritable, file.error());
  if (!file.write(data, size)) return failed(ReplaceResult::Incomplete, file.error());
  if (!file.commit()) return failed(ReplaceResult::NotWritable, file.error());
  if (reason != nullptr) *reason = 0;
  return ReplaceResult::Replaced;
}

}  // namespace krv::platform
