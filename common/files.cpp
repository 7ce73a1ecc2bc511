#include "common/files.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/file_system.h"
#include "platform/process.h"

namespace halvex {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Reads exactly size bytes unless the file ends or fails first.
size_t readAll(int fd, std::uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, out + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

bool writeAll(int fd, const std::uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename in the folder durable. File systems that cannot sync a
// folder have nothing to sync; the new content is in place either way.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "/" : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string directoryOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return ".";
  return path.substr(0, cut);
}

std::string exeDirectory() { return directoryOf(krv::platform::programPath()); }

std::string joinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (isSeparator(a.back())) return a + b;
  return a + '/' + b;
}

bool fileExists(const std::string& path) { return krv::platform::pathKind(path) == krv::platform::PathKind::File; }

ByteBuffer readFile(const std::string& path) {
  const krv::platform::FileHandle file = krv::platform::openForReading(path);
  if (!file.valid()) throw std::runtime_error("Datei nicht lesbar: " + path);
  const auto size = krv::platform::fileSize(file);
  if (!size) throw std::runtime_error("Dateigröße unbekannt: " + path);
  if (*size > kReadFileLimit) throw std::runtime_error("Datei zu groß: " + path);
  ByteBuffer bytes(static_cast<size_t>(*size));
  if (!bytes.empty() && readAll(file.fd(), bytes.data(), bytes.size()) != bytes.size()) {
    throw std::runtime_error("Datei unvollständig gelesen: " + path);
  }
  return bytes;
}

void writeFile(const std::string& path, const ByteBuffer& bytes) {
  const std::string target = krv::platform::resolvePath(path);
  // A name of its own, created exclusively: two writers of one target never
  // share it, and a link planted under a foreseeable name is not followed.
  std::string temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("Datei nicht schreibbar: " + path);

  // mkostemp creates the file for its owner only; the new content keeps
  // the bits of the file it replaces, or gets those of a file created anew.
  struct stat old;
  const mode_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                          ? static_cast<mode_t>(old.st_mode & 0777)
                          : static_cast<mode_t>(krv::platform::newFileMode());
  if (::fchmod(fd, mode) != 0) {
    ::close(fd);
    ::unlink(temporary.c_str());
    throw std::runtime_error("Datei nicht schreibbar: " + path);
  }

  const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("Datei unvollständig geschrieben: " + path);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("Datei nicht schreibbar: " + path);
  }
  syncFolder(directoryOf(target));
}

bool createFolder(const std::string& path) {
  return ::mkdir(krv::platform::resolvePath(path).c_str(), 0777) == 0;
}

void createFileFolder(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  if (cut != std::string::npos && cut > 0) createFolder(path.substr(0, cut));
}

bool removeFile(const std::string& path) { return ::unlink(krv::platform::resolvePath(path).c_str()) == 0; }

bool moveFileOver(const std::string& from, const std::string& to) {
  const std::string target = krv::platform::resolvePath(to);
  if (::rename(krv::platform::resolvePath(from).c_str(), target.c_str()) != 0) return false;
  syncFolder(directoryOf(target));
  return true;
}

std::string toLower(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lowered;
}

}  // namespace halvex
