#pragma once
// File-system services: the case-insensitive resolution of names written
// for a Windows install, folder listing, and read-only file mappings.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace krv::platform {

// Whether two names are equal when the ASCII letters A to Z count as
// their lower-case forms, as names compare on Windows; other bytes must
// match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Resolves a path whose components may differ in case from the names on
// disk and may be separated by '\' as well as '/'. A path that names
// something as it is written is that path ('\' is an ordinary character of
// names on this system). Otherwise its longest beginning, up to a '/', that
// names an existing folder as it is written is kept unchanged: a folder the
// system or the user gave (a home folder such as "/home/a\b", an XDG
// folder, a chosen game folder) is never traded for another folder that
// happens to exist. Only the names below it are matched as names written
// for a Windows install: split at '\' and '/', each matched exactly first,
// then without regard to ASCII case (the byte-wise smallest of several
// matches wins). From the first component that matches nothing on, the
// rest is kept as given, so the result names a missing file.
std::string resolvePath(const std::string& path);

// File is a regular file only; Other is a FIFO, a device or a socket.
enum class PathKind { Missing, File, Folder, Other };

// What the resolved path names (symbolic links are followed).
PathKind pathKind(const std::string& path);

struct FolderEntry {
  std::string name;
  PathKind kind = PathKind::Missing;  // links followed; Missing for a dangling link
  bool isLink = false;                // the entry itself is a symbolic link
};

// The entries of a folder without "." and "..", in the order the file
// system returns them; nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& path);

// Device and inode: what a path names, whatever the way to it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what the resolved path names (links followed); nothing
// when it does not exist.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// The resolved path made absolute with every link, "." and ".." taken out;
// empty when it does not exist.
std::string canonicalPath(const std::string& path);

// The permission bits a file created now with mode 0666 gets: the
// process's file-creation mask applied.
std::uint32_t newFileMode();

// The permission bits of a new program file: those of newFileMode, with
// execute wherever read is allowed.
std::uint32_t newProgramMode();

// An open file descriptor, closed by its destructor.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  bool valid() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  int release();

 private:
  int fd_ = -1;
};

// Opens an existing regular file for reading (the path is resolved
// first). Anything else gives an invalid handle without blocking: a FIFO or
// a device named like a data file is not opened at all, and the open
// itself never waits.
FileHandle openForReading(const std::string& path);

struct WritableFile {
  FileHandle file;          // valid when opened
  bool notRegular = false;  // refused: a link, a folder, a FIFO or a device
};

// Fills bytes from the file's position, retrying after a signal; fewer
// bytes only where the file ends (0 at its end), nothing when a read fails.
std::optional<std::size_t> readBlock(const FileHandle& file, std::span<std::uint8_t> bytes);

// A function that reads as readBlock does. Code that must tell a failed
// read from the end of a file takes one, so that a test can let a read fail.
using BlockReader = std::function<std::optional<std::size_t>(const FileHandle&, std::span<std::uint8_t>)>;

// Creates or empties a regular file for writing, the path taken as given.
// A symbolic link in its place is never followed and nothing but a regular
// file is emptied; either is a refusal. Other failures only leave the
// handle invalid.
WritableFile openRegularForWriting(const std::string& path);

// Reads up to size bytes from the open file, going on after short reads
// and interruptions; the count read, smaller only at the end of the file
// or on a failure.
std::size_t readFully(const FileHandle& file, void* out, std::size_t size);

// The size of an open file; nothing when it cannot be read.
std::optional<std::uint64_t> fileSize(const FileHandle& file);

// A read-only private view of a whole file, unmapped by its destructor.
// It stays readable when the file shrinks or fails to read afterwards: the
// lost bytes read as zeros (see bus_error_guard.h).
class FileView {
 public:
  FileView() = default;
  FileView(FileView&& other) noexcept;
  FileView& operator=(FileView&& other) noexcept;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView();

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool valid() const { return data_ != nullptr; }

  friend FileView mapForReading(const FileHandle& file, std::size_t size);

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Maps the first size bytes of the file read-only; an invalid view on failure.
FileView mapForReading(const FileHandle& file, std::size_t size);

}  // namespace krv::platform
