#pragma once
// A read-only memory mapping of a whole file, for the large files that are
// streamed (films, sound streams, speech). Held by shared pointer to const,
// since one mapping is read by several decoders, also from several threads.
// The size is taken once, when the file is mapped. When the file shrinks
// while it is mapped, the bytes it lost read as zeros (instead of ending
// the process); readers therefore copy a field they have checked and never
// read it from the mapping a second time.

#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace halvex {

class MappedFile {
 public:
  // Throws "Datei nicht lesbar: " (also for anything but a regular file),
  // "Dateigröße nicht nutzbar: " (4 GiB or more) or "Datei nicht
  // einblendbar: " followed by the path. An empty file is valid: it has size
  // 0 and no view.
  explicit MappedFile(const std::string& path);

  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::string& path() const { return path_; }
  const std::uint8_t* data() const { return view_.data(); }
  std::uint32_t size() const { return size_; }

 private:
  std::string path_;
  krv::platform::FileHandle file_;
  krv::platform::FileView view_;
  std::uint32_t size_ = 0;
};

}  // namespace halvex
