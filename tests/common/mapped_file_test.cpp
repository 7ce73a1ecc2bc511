#include "common/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

std::string errorOf(const std::string& path) {
  return kit::messageOf<std::runtime_error>([&] { MappedFile file(path); });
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
  const std::string huge = folder.sparse("riesig.avi", std::uint64_t{1} << 32);
  EXPECT_EQ(errorOf(huge), "Dateigröße nicht nutzbar: " + huge);
}

TEST(MappedFile, JustBelowFourGibibytesMaps) {
  kit::TempFolder folder;
  const MappedFile file(folder.sparse("gross.avi", (std::uint64_t{1} << 32) - 1));
  EXPECT_EQ(file.size(), 0xFFFFFFFFu);
  EXPECT_EQ(file.data()[0xFFFFFFFEu], 0);
}

// A file that shrinks while it is mapped (another program rewrites it, say)
// must not end korvel: the bytes still in the file read as they were, the
// lost ones as zeros, and the size stays the one taken at mapping time.
TEST(MappedFile, FileTruncatedWhileMappedReadsZerosForTheLostBytes) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (const std::size_t kept : {page + 100, std::size_t{0}}) {
    kit::TempFolder folder;
    const std::string path = folder.write("sprache.wav", std::vector<std::uint8_t>(3 * page + 10, 0x5A));
    const MappedFile file(path);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kept)), 0);

    ASSERT_EQ(file.size(), 3 * page + 10);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < file.size(); ++i) wrong += file.data()[i] != (i < kept ? 0x5A : 0);
    EXPECT_EQ(wrong, 0u) << "kept " << kept;
  }
}

// The guard answers only faults in korvel's own mappings: a bus error
// anywhere else still ends the program.
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProgram) {
  kit::TempFolder folder;
  const MappedFile guarded(folder.write("a.wav", std::vector<std::uint8_t>(100, 1)));
  const std::string other = folder.write("b.bin", std::vector<std::uint8_t>(100, 1));
  const int fd = ::open(other.c_str(), O_RDONLY);
  void* unguarded = ::mmap(nullptr, 100, PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  ASSERT_NE(unguarded, MAP_FAILED);
  EXPECT_DEATH(
      {
        if (::truncate(other.c_str(), 0) == 0) std::printf("%d", *static_cast<const volatile std::uint8_t*>(unguarded));
      },
      "");
  ::munmap(unguarded, 100);
}

}  // namespace
}  // namespace halvex
