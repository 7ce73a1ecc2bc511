#include "common/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <stdexcept>

#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

std::string errorOf(const std::function<void()>& call) { return kit::messageOf<std::runtime_error>(call); }

ByteBuffer bytesOf(const std::string& text) { return ByteBuffer(text.begin(), text.end()); }

TEST(Files, JoinPathAndDirectoryOf) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  const Case joins[] = {
      {"", "x/y", "x/y"},       {"a", "b", "a/b"},           {"a/", "b", "a/b"},
      {"a\\", "b", "a\\b"},     {"a", "/b", "a//b"},         {"/g/halvex", "levels/", "/g/halvex/levels/"},
  };
  for (const Case& c : joins) EXPECT_EQ(joinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;

  EXPECT_EQ(directoryOf("/opt/korvel/bin/korvel"), "/opt/korvel/bin");
  EXPECT_EQ(directoryOf("C:\\spiele\\halvex.exe"), "C:\\spiele");
  EXPECT_EQ(directoryOf("korvel"), ".");
  EXPECT_EQ(directoryOf("/korvel"), "");
}

TEST(Files, ExeDirectoryIsTheFolderOfThisProgram) {
  const std::string folder = exeDirectory();
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << folder;
}

TEST(Files, ReadFile) {
  kit::TempFolder folder;
  EXPECT_TRUE(readFile(folder.write("leer.bin", "")).empty());
  EXPECT_EQ(readFile(folder.write("a.bin", "abc")), bytesOf("abc"));
  const std::string missing = folder.file("fehlt.bin");
  EXPECT_EQ(errorOf([&] { readFile(missing); }), "Datei nicht lesbar: " + missing);
  EXPECT_EQ(errorOf([&] { readFile(folder.path()); }), "Datei nicht lesbar: " + folder.path());
}

TEST(Files, NamesResolveWithoutCaseAndWithBackslashes) {
  kit::TempFolder folder;
  folder.write("HALVEX/Levels/Menu.RAW", "bild");
  EXPECT_EQ(readFile(folder.path() + "/halvex/levels/menu.raw"), bytesOf("bild"));
  EXPECT_EQ(readFile(folder.path() + "\\halvex\\LEVELS\\menu.raw"), bytesOf("bild"));
  EXPECT_TRUE(fileExists(folder.path() + "/Halvex/levels/MENU.raw"));
  EXPECT_FALSE(fileExists(folder.path() + "/halvex/levels"));
  EXPECT_FALSE(fileExists(folder.path() + "/halvex/levels/fehlt.raw"));
}

TEST(Files, WriteFileCreatesAndReplaces) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.ini");
  writeFile(path, {});
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(readFile(path).empty());
  writeFile(path, bytesOf("neu"));
  EXPECT_EQ(readFile(path), bytesOf("neu"));
  // A target in another case is replaced, not doubled.
  writeFile(folder.file("HALVEX.INI"), bytesOf("ersetzt"));
  EXPECT_EQ(readFile(path), bytesOf("ersetzt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Nothing but the target may remain in the folder after a failed write.
void expectOnlyTarget(const kit::TempFolder& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().filename(), "save01.sav");
  }
}

TEST(Files, FailedWriteKeepsTheOldContent) {
  kit::TempFolder folder;
  const std::string path = folder.write("save01.sav", "alter Stand");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string message = errorOf([&] { writeFile(path, ByteBuffer(1000, 0x55)); });
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, savedSignal);

  EXPECT_EQ(message, "Datei unvollständig geschrieben: " + path);
  EXPECT_EQ(readFile(path), bytesOf("alter Stand"));
  expectOnlyTarget(folder);
}

TEST(Files, UnwritableFolderIsReported) {
  kit::TempFolder folder;
  const std::string blocker = folder.write("datei", "kein Ordner");
  const std::string path = blocker + "/save01.sav";
  EXPECT_EQ(errorOf([&] { writeFile(path, bytesOf("x")); }), "Datei nicht schreibbar: " + path);
  EXPECT_EQ(readFile(blocker), bytesOf("kein Ordner"));
}

TEST(Files, ToLowerChangesOnlyAsciiLetters) {
  EXPECT_EQ(toLower("Levels/MENU.Raw"), "levels/menu.raw");
  EXPECT_EQ(toLower("\xC4\xD6-Z@[`{"), "\xC4\xD6-z@[`{");
  EXPECT_EQ(toLower(""), "");
}

}  // namespace
}  // namespace halvex
