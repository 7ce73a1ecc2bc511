#include "engine/core/log.h"

#include <gtest/gtest.h>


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

TEST(Log, UnopenablePathLeavesFileLoggingOffSilently) {
  kit::TempFolder folder;
  testing::internal::CaptureStderr();
  EXPECT_EQ(openLogFile(folder.file("fehlt/halvex.log")), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  logLine("läuft weiter");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "läuft weiter\n");
}

}  // namespace
}  // namespace halvex
