/*
 * Gives each test a folder of its own under TMPDIR (or /tmp) and builds files, folders, links,
 * FIFOs and sparse files inside it by relative path. Each builder joins the path through file()
 * and creates missing parent folders first. A failed system call throws std::runtime_error, so a
 * test stops at the first thing it could not set up. The destructor removes the whole tree.
 */
#include "tests/kit/temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kit {

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  // An unset TMPDIR and an empty one both fall back to /tmp; mkdtemp replaces the six X's in place
  // with a unique suffix and creates the folder.
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/korvel-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::file(const std::string& relative) const { return path_ + "/" + relative; }

std::vector<std::string> namesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator yields entries in no set order, so sorting makes the list comparable with a fixed
  // expected one.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string writeFileAt(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target = path;
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open also fails the write, so this one check covers both; trunc
  // replaces any earlier file.
  if (!out) throw std::runtime_error("cannot write " + target.string());
  return target.string();
}

std::string TempFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  return writeFileAt(file(relative), bytes);
}

std::string TempFolder::write(const std::string& relative, const std::string& text) const {
  return write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string TempFolder::makeFolder(const std::string& relative) const {
  const std::string target = file(relative);
  std::filesystem::create_directories(target);
  return target;
}

namespace {

std::string withParents(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return path;
}

}  // namespace

std::string TempFolder::link(const std::string& relative, const std::string& target) const {
  const std::string path = withParents(file(relative));
  // symlink does not replace an existing entry, so making the same relative path twice throws.
  if (::symlink(target.c_str(), path.c_str()) != 0) throw std::runtime_error("symlink failed: " + path);
  return path;
}

std::string TempFolder::fifo(const std::string& relative) const {
  const std::string path = withParents(file(relative));
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path);
  return path;
}

std::string TempFolder::sparse(const std::string& relative, std::uint64_t size) const {
  const std::string path = withParents(file(relative));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // ftruncate lengthens the empty file without writing to it; the descriptor is closed before any
  // throw.
  const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) ::close(fd);
  if (!sized) throw std::runtime_error("sparse file failed: " + path);
  return path;
}

}  // namespace kit
