#pragma once
// File-system services: the case-insensitive resolution of names written
// for a Windows install, folder listing, and read-only file mappings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace krv::platform {

// Resolves a path whose components may differ in case from the names on
// disk and may be separated by '\' as well as '/'. Each component is
// matched exactly first, then without regard to ASCII case (the byte-wise
// smallest of several matches wins). From the first component that matches
// nothing on, the rest is kept as given, so the result names a missing file.
std::string resolvePath(const std::string& path);

enum class PathKind { Missing, File, Folder, Other };

// What the resolved path names (symbolic links are followed).
PathKind pathKind(const std::string& path);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};

// The entries of a folder without "." and "..", in the order the file
// system returns them; nothing when the folder cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(const std::string& path);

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

// Opens an existing file for reading (the path is resolved first).
FileHandle openForReading(const std::string& path);

// The size of an open file; nothing when it cannot be read.
std::optional<std::uint64_t> fileSize(const FileHandle& file);

// A read-only view of a whole file, unmapped by its destructor.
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
