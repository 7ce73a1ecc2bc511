/*
 * Opens the file, takes its size once and maps it whole; the handle and the view are both kept for
 * the object's lifetime.
 */
#include "common/mapped_file.h"

#include <stdexcept>

namespace halvex {

MappedFile::MappedFile(const std::string& path) : path_(path) {
  file_ = krv::platform::openForReading(path);
  if (!file_.valid()) throw std::runtime_error("Datei nicht lesbar: " + path);

  const auto size = krv::platform::fileSize(file_);
  // Sizes of 4 GiB or more are refused so that the size fits size_.
  if (!size || (*size >> 32) != 0) throw std::runtime_error("Dateigröße nicht nutzbar: " + path);
  size_ = static_cast<std::uint32_t>(*size);
  if (size_ == 0) return;

  view_ = krv::platform::mapForReading(file_, size_);
  if (!view_.valid()) throw std::runtime_error("Datei nicht einblendbar: " + path);
}

}  // namespace halvex
