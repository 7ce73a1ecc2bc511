#include "common/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

std::string errorOf(const std::string& path) {
  return kit::messageOf<std::runtime_error>([&] { MappedFile file(path); });
}

// A sparse file of the given size: no disk space is used.
std::string sparseFile(const kit::TempFolder& folder, const char* name, off_t size) {
  const std::string path = folder.file(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
  return path;
}

TEST(MappedFile, MapsTheWholeFile) {
  kit::TempFolder folder;
  folder.write("Sound/Musik.WAV", "RIFF1234");
  const auto file = std::make_shared<const MappedFile>(folder.path() + "\\sound\\musik.wav");
  ASSERT_EQ(file->size(), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), 8), "RIFF1234");
}

TEST(MappedFile, EmptyFileHasNoView) {
  kit::TempFolder folder;
  const MappedFile file(folder.write("leer.smk", ""));
  EXPECT_EQ(file.size(), 0u);
  EXPECT_EQ(file.data(), nullptr);
}

TEST(MappedFile, Failures) {
  kit::TempFolder folder;
  const std::string missing = folder.file("fehlt.avi");
  EXPECT_EQ(errorOf(missing), "Datei nicht lesbar: " + missing);
  EXPECT_EQ(errorOf(folder.path()), "Datei nicht lesbar: " + folder.path());
  const std::string huge = sparseFile(folder, "riesig.avi", off_t{1} << 32);
  EXPECT_EQ(errorOf(huge), "Dateigröße nicht nutzbar: " + huge);
}

TEST(MappedFile, JustBelowFourGibibytesMaps) {
  kit::TempFolder folder;
  const MappedFile file(sparseFile(folder, "gross.avi", (off_t{1} << 32) - 1));
  EXPECT_EQ(file.size(), 0xFFFFFFFFu);
  EXPECT_EQ(file.data()[0xFFFFFFFEu], 0);
}

}  // namespace
}  // namespace halvex
