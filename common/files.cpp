#include "common/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

bool fileExists(const std::string& path) {
  const krv::platform::PathKind kind = krv::platform::pathKind(path);
  return kind != krv::platform::PathKind::Missing && kind != krv::platform::PathKind::Folder;
}

ByteBuffer readFile(const std::string& path) {
  const krv::platform::FileHandle file = krv::platform::openForReading(path);
  if (!file.valid()) throw std::runtime_error("Datei nicht lesbar: " + path);
  const auto size = krv::platform::fileSize(file);
  if (!size) throw std::runtime_error("Dateigröße unbekannt: " + path);
  ByteBuffer bytes(static_cast<size_t>(*size));
  if (!bytes.empty() && readAll(file.fd(), bytes.data(), bytes.size()) != bytes.size()) {
    throw std::runtime_error("Datei unvollständig gelesen: " + path);
  }
  return bytes;
}

void writeFile(const std::string& path, const ByteBuffer& bytes) {
  const std::string target = krv::platform::resolvePath(path);
  const std::string temporary = target + '.' + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error("Datei nicht schreibbar: " + path);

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
}

std::string toLower(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lowered;
}

}  // namespace halvex
