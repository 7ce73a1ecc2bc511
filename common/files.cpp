/*
 * Path helpers and whole-file reading and writing over the platform layer. Reading goes through
 * readOpened, which checks the handle, compares the size with kReadFileLimit and demands every
 * byte. Writing goes through replaceWith, which resolves the path, hands the bytes to the
 * platform's replacement and turns its result into exceptions. copyFile joins the two and takes
 * the permission bits from the source's open handle. Removal, renaming and the open check resolve
 * the path first; createFolder and createFileFolder use it as given.
 */
#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace halvex {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The whole file opened for the path; readFile's errors.
ByteBuffer readOpened(const krv::platform::FileHandle& file, const std::string& path) {
  if (!file.valid()) throw std::runtime_error("Datei nicht lesbar: " + path);
  const auto size = krv::platform::fileSize(file);
  if (!size) throw std::runtime_error("Dateigröße unbekannt: " + path);
  if (*size > kReadFileLimit) throw std::runtime_error("Datei zu groß: " + path);
  ByteBuffer bytes(static_cast<size_t>(*size));
  // An empty file skips the read and yields an empty buffer; a short read throws rather than
  // return a partly filled buffer.
  if (!bytes.empty() && krv::platform::readFully(file, bytes.data(), bytes.size()) != bytes.size()) {
    throw std::runtime_error("Datei unvollständig gelesen: " + path);
  }
  return bytes;
}

// The bytes put in the path's place (resolved first) with the permission
// bits given, or those of the file there; writeFile's errors.
void replaceWith(const std::string& path, const ByteBuffer& bytes, std::optional<std::uint32_t> mode) {
  const std::string resolved = krv::platform::resolvePath(path);
  const krv::platform::ReplaceResult result =
      mode ? krv::platform::replaceFileContent(resolved, bytes.data(), bytes.size(), *mode)
           : krv::platform::replaceFileContent(resolved, bytes.data(), bytes.size());
  // NotWritable breaks out of the switch to the throw after it.
  switch (result) {
    case krv::platform::ReplaceResult::Replaced:
      return;
    case krv::platform::ReplaceResult::Incomplete:
      throw std::runtime_error("Datei unvollständig geschrieben: " + path);
    case krv::platform::ReplaceResult::NotWritable:
      break;
  }
  throw std::runtime_error("Datei nicht schreibbar: " + path);
}

}  // namespace

std::string directoryOf(const std::string& path) {
  // Either separator counts: "a\\b/c.txt" gives "a\\b", "/x" gives the empty string, and a path
  // with no separator gives ".".
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return ".";
  return path.substr(0, cut);
}

std::string fileStemOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  std::string stem = cut == std::string::npos ? path : path.substr(cut + 1);
  // Only the last dot of the name part is cut: "d.x/a.tar.gz" gives "a.tar", and ".hidden" gives
  // an empty stem.
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.erase(dot);
  return stem;
}

std::string exeDirectory() { return directoryOf(krv::platform::programPath()); }

std::string joinPath(const std::string& a, const std::string& b) {
  // A trailing slash or backslash is kept, not doubled, so ("a/", "b") and ("a", "b") both give
  // "a/b".
  if (a.empty()) return b;
  if (isSeparator(a.back())) return a + b;
  return a + '/' + b;
}

bool fileExists(const std::string& path) { return krv::platform::pathKind(path) == krv::platform::PathKind::File; }

ByteBuffer readFile(const std::string& path) { return readOpened(krv::platform::openForReading(path), path); }

std::string openRefusal(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; an empty result means the open
  // succeeded, and the descriptor is closed at once.
  const int file = ::open(krv::platform::resolvePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0) return std::generic_category().message(errno);
  ::close(file);
  return {};
}

void writeFile(const std::string& path, const ByteBuffer& bytes) { replaceWith(path, bytes, std::nullopt); }

void copyFile(const std::string& from, const std::string& to) {
  const krv::platform::FileHandle file = krv::platform::openForReading(from);
  const ByteBuffer bytes = readOpened(file, from);
  // fstat runs only after readOpened has accepted the handle; only the 0777 bits are kept, and a
  // failed fstat falls back to the call without a mode.
  struct stat status {};
  replaceWith(to, bytes, ::fstat(file.fd(), &status) == 0 ? std::optional<std::uint32_t>(status.st_mode & 0777)
                                                          : std::nullopt);
}

void removeWriteLeftovers(const std::string& path) {
  krv::platform::removeReplacementLeftoversOf(krv::platform::resolvePath(path));
}

bool createFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

void createFileFolder(const std::string& path) {
  // Unlike directoryOf, only '/' counts, and only the one parent folder is made, its failure
  // ignored; "/x" makes nothing.
  const std::size_t cut = path.find_last_of('/');
  if (cut != std::string::npos && cut > 0) createFolder(path.substr(0, cut));
}

bool removeFile(const std::string& path) { return ::unlink(krv::platform::resolvePath(path).c_str()) == 0; }

bool moveFileOver(const std::string& from, const std::string& to) {
  const std::string target = krv::platform::resolvePath(to);
  if (::rename(krv::platform::resolvePath(from).c_str(), target.c_str()) != 0) return false;
  // The target's folder is synced only after a successful rename.
  krv::platform::syncFolder(directoryOf(target));
  return true;
}

std::string toLower(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) {
    // Only ASCII A to Z change; every other byte, UTF-8 included, stays as it is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return lowered;
}

}  // namespace halvex
