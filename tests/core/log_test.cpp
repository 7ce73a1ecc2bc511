#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/kit/hang_guard.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {


// An empty path cannot be opened, which leaves file logging off.
void closeLog() { openLogFile(""); }

TEST(Log, LongLineIsCutInBothOutputs) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.log");
  ASSERT_NE(openLogFile(path), nullptr);
  const std::string longText(3000, 'x');
  testing::internal::CaptureStderr();
  logLine("%s", longText.c_str());
  const std::string debugOutput = testing::internal::GetCapturedStderr();
  closeLog();
  const std::string expected = std::string(2047, 'x') + "\n";
  EXPECT_EQ(debugOutput, expected);
  EXPECT_EQ(kit::readText(path), expected);
}

TEST(Log, WithoutFileOnlyDebugOutput) {
  closeLog();
  testing::internal::CaptureStderr();
  logLine("Takt %lld: %s", 42ll, "Befehl");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Takt 42: Befehl\n");
}

// Counting only: no output at all, every line counted, the count starting
// again from zero each time it is turned on, and output back once it is off.
TEST(Log, CountingOnlyWritesNothingAndCountsEveryLine) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.log");
  testing::internal::CaptureStderr();
  openLogFile(path);
  countLogLinesOnly(true);
  for (int i = 0; i < 5; ++i) logLine("Zeile %d", i);
  EXPECT_EQ(countedLogLines(), 5u);
  countLogLinesOnly(true);
  logLine("noch eine");
  EXPECT_EQ(countedLogLines(), 1u);
  countLogLinesOnly(false);
  logLine("wieder da");
  EXPECT_EQ(countedLogLines(), 1u);
  const std::string debugOutput = testing::internal::GetCapturedStderr();
  closeLog();
  EXPECT_EQ(debugOutput, "wieder da\n");
  EXPECT_EQ(kit::readText(path), "wieder da\n");
}

TEST(Log, OpeningAgainEmptiesTheFile) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.log");
  testing::internal::CaptureStderr();
  openLogFile(path);
  logLine("erster Lauf");
  EXPECT_EQ(kit::readText(path), "erster Lauf\n");
  openLogFile(path);
  logLine("zweiter Lauf");
  testing::internal::GetCapturedStderr();
  closeLog();
  EXPECT_EQ(kit::readText(path), "zweiter Lauf\n");
}

// A log that cannot be written (a program folder the user may not write,
// say) is said once with its path; the lines go on to the debugger output,
// and the log opened before gets none of them.
TEST(Log, UnwritablePathIsSaidOnceAndLoggingGoesOn) {
  kit::TempFolder folder;
  const std::string plainFile = folder.write("datei", "");
  const std::string paths[] = {folder.file("fehlt/halvex.log"), plainFile + "/halvex.log"};
  for (const std::string& path : paths) {
    const std::string before = folder.file("vorher.log");
    ASSERT_NE(openLogFile(before), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(openLogFile(path), nullptr) << path;
    logLine("läuft weiter");
    logLine("und weiter");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Logdatei nicht schreibbar: " + path + "\nläuft weiter\nund weiter\n");
    EXPECT_EQ(kit::readText(before), "");
  }

  testing::internal::CaptureStderr();
  EXPECT_EQ(openLogFile(""), nullptr);  // only closes
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A halvex.log planted in a game folder that holds the program once made
// korvel empty and overwrite whatever it named. Nothing but a regular file
// is opened, and the refusal is said on the debugger output.
TEST(Log, OnlyARegularFileIsOpened) {
  kit::TempFolder folder;
  const std::string secret = folder.write("privat/geheim.txt", "geheim");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  const std::string odd[] = {
      folder.link("a/halvex.log", secret),
      folder.link("b/halvex.log", folder.file("privat/neu.txt")),  // a dangling link would create its target
      folder.fifo("c/halvex.log"),                                  // without a reader: opening would wait
      folder.makeFolder("d/halvex.log"),
  };
  const kit::HangGuard guard(20);
  for (const std::string& path : odd) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(openLogFile(path), nullptr) << path;
    logLine("danach");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Logdatei nicht geöffnet, keine gewöhnliche Datei: " + path + "\ndanach\n");
  }
  EXPECT_EQ(kit::readText(secret), "geheim");
  struct stat st {};
  ASSERT_EQ(::stat(secret.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(folder.file("privat/neu.txt")));
}

// Four threads once tore 1,858 of 80,000 lines: each line goes out in one
// piece to each output.
TEST(Log, LinesOfSeveralThreadsStayWhole) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.log");
  ASSERT_NE(openLogFile(path), nullptr);
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  testing::internal::CaptureStderr();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        // Up to 1,500 bytes: more than one write's worth for a torn line.
        const std::string padding(static_cast<std::size_t>((i * 37) % 1500), static_cast<char>('a' + t));
        logLine("Faden %d Zeile %d %s Ende", t, i, padding.c_str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::string debugOutput = testing::internal::GetCapturedStderr();
  closeLog();

  for (const std::string& output : {kit::readText(path), debugOutput}) {
    std::istringstream lines(output);
    std::set<std::pair<int, int>> seen;
    std::string line;
    int whole = 0;
    while (std::getline(lines, line)) {
      int t = -1, i = -1, consumed = 0;
      if (std::sscanf(line.c_str(), "Faden %d Zeile %d %n", &t, &i, &consumed) != 2) continue;
      const std::string padding = line.substr(static_cast<std::size_t>(consumed));
      const std::size_t length = static_cast<std::size_t>((i * 37) % 1500);
      const std::string expected = std::string(length, static_cast<char>('a' + t)) + " Ende";
      if (padding == expected || (length == 0 && padding == "Ende")) {
        ++whole;
        seen.insert({t, i});
      }
    }
    EXPECT_EQ(whole, kThreads * kLines);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
  }
}

// The 2,047-byte cut ends before a UTF-8 sequence that would not fit whole;
// control characters from data names cannot forge lines or drive a
// terminal.
TEST(Log, CutKeepsUtf8WholeAndControlCharactersAreMasked) {
  struct Cut {
    std::size_t before;  // bytes of 'x' before the character
    const char* character;
    std::size_t kept;    // bytes of the line written
  };
  const Cut cuts[] = {
      {2045, "\xC3\xA4", 2047},          // ä ends at the last byte
      {2046, "\xC3\xA4", 2046},          // ä would be split
      {2044, "\xE2\x82\xAC", 2047},     // € ends at the last byte
      {2045, "\xE2\x82\xAC", 2045},     // € split after two bytes
      {2046, "\xE2\x82\xAC", 2046},     // € split after its lead byte
      {2043, "\xF0\x9F\x98\x80", 2047},  // a four-byte character ends at the last byte
      {2044, "\xF0\x9F\x98\x80", 2044},
      {2046, "y", 2047},
  };
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.log");
  for (const Cut& c : cuts) {
    const std::string text = std::string(c.before, 'x') + c.character + "zzzz";
    const std::string expected = text.substr(0, c.kept) + "\n";
    ASSERT_NE(openLogFile(path), nullptr);
    testing::internal::CaptureStderr();
    logLine("%s", text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.before << " " << c.character;
    closeLog();
    EXPECT_EQ(kit::readText(path), expected) << c.before << " " << c.character;
  }

  ASSERT_NE(openLogFile(path), nullptr);
  testing::internal::CaptureStderr();
  logLine("Raum %s: %s", "a\nTakt 1: falsch\x1B[2J", "tab\tcr\rdel\x7F\x01 ü");
  const std::string expected = "Raum a?Takt 1: falsch?[2J: tab?cr?del?? ü\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
  closeLog();
  EXPECT_EQ(kit::readText(path), expected);
}

}  // namespace
}  // namespace halvex
