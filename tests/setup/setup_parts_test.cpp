// The setup's parts in the test's process: the user's folders, the Exec
// lines of its entries, writing a program file, its log in a shared
// folder, and the trimming of a pasted folder.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/desktop_entry.h"
#include "platform/log_append.h"
#include "platform/xdg_folders.h"
#include "setup/payload.h"
#include "setup/setup_install.h"
#include "setup/setup_log.h"
#include "setup/setup_paths.h"
#include "tests/kit/data_bundle_writer.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/setup_files.h"
#include "tests/setup/setup_home.h"

namespace halvex::setup {
namespace {

using namespace std::string_literals;

TEST(SetupFolders, UserDirsLines) {
  struct Case {
    std::string text;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/h/Desktop"},
      {"XDG_DESKTOP_DIR=\"$HOME\"", "/h"},
      {"# XDG_DESKTOP_DIR=\"/a\"\n  XDG_DESKTOP_DIR = \"/abs/Bureau\"  \r\n", "/abs/Bureau"},
      {"XDG_DESKTOP_DIR=\"$HOME/a \\\"b\\\" \\\\c $d\"", "/h/a \"b\" \\c $d"},
      {"XDG_DESKTOP_DIR=\"/first\"\nXDG_DESKTOP_DIR=\"/second\"\n", "/second"},
      {"XDG_DESKTOP_DIR=\"relative/Desktop\"", std::nullopt},
      {"XDG_DESKTOP_DIR=\"$HOMEx/Desktop\"", std::nullopt},
      {"XDG_DESKTOP_DIR=\"/unclosed", std::nullopt},
      {"XDG_DESKTOP_DIRS=\"/other\"\nXDG_DOWNLOAD_DIR=\"/d\"", std::nullopt},
      {"XDG_DESKTOP_DIR=/bare", std::nullopt},
      // A NUL would end the path early: the desktop entry would replace
      // ~/.bashrc.
      {"XDG_DESKTOP_DIR=\"$HOME/.bashrc\0/Desktop\""s, std::nullopt},
      {"XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"/b\\\0\""s, "/a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(krv::platform::userDirsValue(c.text, "XDG_DESKTOP_DIR", "/h"), c.folder) << c.text;
  }
  // With an empty home, $HOME cannot be expanded, so no value results.
  EXPECT_EQ(krv::platform::userDirsValue("XDG_DESKTOP_DIR=\"$HOME/D\"", "XDG_DESKTOP_DIR", ""), std::nullopt);
  const std::string awkward = "Schreib \"tisch\" $x `y` \\z %f";
  // A value written by the kit's userDirsFile, with quotes, $, backticks, a backslash and %, reads
  // back unchanged.
  EXPECT_EQ(krv::platform::userDirsValue(kit::userDirsFile({{"XDG_DESKTOP_DIR", awkward}, {"XDG_MUSIC_DIR", "M"}}),
                                         "XDG_DESKTOP_DIR", "/h"),
            "/h/" + awkward);
}

// Without a home folder no path is made up below the root.
TEST(SetupFolders, NoHomeLeavesEveryPathEmpty) {
  kit::ScopedEnv env;
  // The relative TMPDIR is ignored, which is why temporaryFolder falls back to /tmp.
  env.unset("HOME").unset("XDG_DATA_HOME").unset("XDG_CONFIG_HOME").set("TMPDIR", "relative");
  EXPECT_EQ(krv::platform::dataHomeFolder(), "");
  EXPECT_EQ(krv::platform::desktopFolder(), "");
  EXPECT_EQ(krv::platform::temporaryFolder(), "/tmp");
  const SetupPaths paths = setupPaths();
  // Every path SetupPaths derives must stay empty rather than start at the root.
  for (const std::string* path : {&paths.installFolder, &paths.engine, &paths.launcher, &paths.setupCopy,
                                  &paths.launcherIni, &paths.uninstallIni, &paths.uninstallScript, &paths.menuFolder,
                                  &paths.menuEntry, &paths.menuIcon, &paths.desktopEntry}) {
    EXPECT_EQ(*path, "");
  }
  // The absolute XDG_DATA_HOME is used. The relative XDG_CONFIG_HOME still leaves the desktop
  // entry under /h/Desktop.
  env.set("HOME", "/h").set("XDG_DATA_HOME", "/data").set("XDG_CONFIG_HOME", "not/absolute");
  EXPECT_EQ(setupPaths().installFolder, "/data/korvel");
  EXPECT_EQ(setupPaths().menuEntry, "/data/applications/korvel/korvel.desktop");
  EXPECT_EQ(setupPaths().desktopEntry, "/h/Desktop/korvel.desktop");
}

TEST(SetupEntries, ExecLinesReadBackAsTheArguments) {
  const std::vector<std::string> awkward = {
      "/h o'me/korvel", "a\"b", "$HOME", "`x`", "back\\slash", "100%", "%f", "tab\there", "line\nbreak", "", "~;|&<>*?#()"};
  for (const std::string& argument : awkward) {
    const std::vector<std::string> arguments = {"/bin/prog", argument};
    // execLine must keep even a newline argument on one line, and the kit's reader must split it
    // back into exactly the same two arguments.
    const std::string line = krv::platform::execLine(arguments);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(kit::readExecLine(line), arguments) << line;
  }
}

TEST(SetupPayload, ProgramIsWrittenWholeAndExecutable) {
  kit::TempFolder folder;
  std::vector<std::uint8_t> bytes(100000, 'k');
  krv::platform::EmbeddedData none{std::span<const std::uint8_t>()};
  // "#2000" carries 100,000 bytes and "#2001" is empty.
  const std::vector<std::uint8_t> bundle = kit::writeDataBundle({{"#2000", bytes}, {"#2001", {}}});
  krv::platform::EmbeddedData payloads(bundle);
  const std::string path = folder.file("korvel");
  ASSERT_TRUE(extractPayload(path, kEnginePayload, payloads));
  EXPECT_EQ(kit::readText(path), std::string(bytes.begin(), bytes.end()));
  struct stat status;
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // All three execute bits must be set.
  EXPECT_EQ(status.st_mode & 0111, 0111u);
  // An empty payload and one of a damaged bundle count as missing and
  // write nothing.
  EXPECT_FALSE(extractPayload(folder.file("launcher"), kLauncherPayload, payloads));
  const std::vector<std::uint8_t> damaged =
      kit::writeDataBundle({{"#2000", {'n', 'e', 'w'}}}, kit::BundleDamage::WrongDigest);
  krv::platform::EmbeddedData damagedPayloads(damaged);
  // A bundle with a wrong digest is refused, and the path written before keeps its bytes, as
  // checked two lines on.
  EXPECT_FALSE(extractPayload(path, kEnginePayload, damagedPayloads));
  EXPECT_FALSE(extractPayload(folder.file("x"), kEnginePayload, none));
  EXPECT_EQ(kit::readText(path), std::string(bytes.begin(), bytes.end()));
  // The refused empty payload created no file.
  EXPECT_FALSE(pathExists(folder.file("launcher")));
}

// writeProgramFile with files limited to 4 KiB.
bool writeUnderSizeLimit(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // With SIGXFSZ ignored, writing past the limit fails with an error instead of killing the
  // process. Soft and hard limits are both 4096 bytes.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{4096, 4096};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return writeProgramFile(path, bytes);
}

// A write cut short (here by the file-size limit) keeps the old program
// whole and leaves no temporary file.
TEST(SetupPayload, FailedWriteKeepsTheOldProgram) {
  kit::TempFolder folder;
  const std::string path = folder.write("korvel", std::string("old program"));
  const std::vector<std::uint8_t> bytes(1 << 20, 'n');
  // EXPECT_EXIT runs this in a child process, so the lowered limit and the ignored signal never
  // reach the test process. Exit code 0 means the write reported failure.
  EXPECT_EXIT(std::_Exit(writeUnderSizeLimit(path, bytes) ? 1 : 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(kit::readText(path), "old program");
  // Only the old program is left in the folder, so no temporary file remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// The log in a shared folder: new for its owner only, appended to, never
// written through a planted link or into another user's file.
TEST(SetupLogFile, SharedFolderIsNoWayIn) {
  kit::TempFolder folder;
  const std::string log = folder.file("korvel-setup.log");
  ASSERT_TRUE(krv::platform::appendLogText(log, "one\n"));
  ASSERT_TRUE(krv::platform::appendLogText(log, "two\n"));
  EXPECT_EQ(kit::readText(log), "one\ntwo\n");
  struct stat status;
  ASSERT_EQ(::stat(log.c_str(), &status), 0);
  // A new log is readable and writable by its owner only.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  const std::string target = folder.write("victim", std::string("precious\n"));
  const std::string planted = folder.link("planted.log", target);
  // A symbolic link to another file is refused, and the target keeps its text.
  EXPECT_FALSE(krv::platform::appendLogText(planted, "line\n"));
  EXPECT_EQ(kit::readText(target), "precious\n");

  const std::string foreign = folder.write("foreign.log", std::string("theirs\n"));
  // chown to another owner needs root, so the foreign-owner case only runs as root.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(krv::platform::appendLogText(foreign, "line\n"));
    EXPECT_EQ(kit::readText(foreign), "theirs\n");
  }
  // A FIFO is refused as well.
  EXPECT_FALSE(krv::platform::appendLogText(folder.fifo("fifo.log"), "line\n"));

  // tm_year counts from 1900 and tm_mon from 0, so month 11 is printed as 12.
  std::tm time{};
  time.tm_year = 126;
  time.tm_mon = 11;
  time.tm_mday = 6;
  time.tm_hour = 7;
  time.tm_min = 8;
  time.tm_sec = 9;
  EXPECT_EQ(setupLogLine(time, "Prüfung x\ny"), "2026-12-06 07:08:09 Prüfung x\ny\n");
  // The kit's reader splits entries at time stamps, so a message with a newline stays one entry.
  EXPECT_EQ(kit::setupLogMessages(setupLogLine(time, "a\nb") + setupLogLine(time, "c")),
            (std::vector<std::string>{"a\nb", "c"}));
}

// Whatever bytes a message holds (paths need not be UTF-8), the log stays
// UTF-8 and the kit's reader finds the message as one entry.
TEST(SetupLogFile, AnyMessageStaysOneUtf8Entry) {
  // Invalid UTF-8 bytes become U+FFFD, while CR and NUL are kept. A message line that starts with
  // a complete time stamp gets a leading blank so it cannot open a new entry; an incomplete stamp
  // is left as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"Prüfung /b\xE4r: x", "Prüfung /b\uFFFDr: x"},
      {"Fehler: \xC3", "Fehler: \uFFFD"},
      {"a\r\nb\0c"s, "a\r\nb\0c"s},
      {"x\n2026-12-06 07:08:09 gefälscht\n\n2026-12-06 07:08:0 nicht", "x\n 2026-12-06 07:08:09 gefälscht\n\n2026-12-06 07:08:0 nicht"},
  };
  const std::tm time{};
  for (const auto& [message, logged] : cases) {
    EXPECT_EQ(kit::setupLogMessages("2026-01-01 00:00:00 vorher\n" + setupLogLine(time, message)),
              (std::vector<std::string>{"vorher", logged}))
        << message;
  }
}

TEST(SetupFolderField, BlanksAndQuotesAroundAreTrimmed) {
  // Spaces and double quotes are trimmed from both ends in any mix, and "\"\"" leaves "". Tabs and
  // quotes inside the path are kept.
  const std::pair<std::string, std::string> cases[] = {{"\"/a b\"", "/a b"},     {"  /a  ", "/a"},
                                                       {"\" /a\" \"", "/a"},       {"\t/a\t", "\t/a\t"},
                                                       {"/a \"b\" c", "/a \"b\" c"}, {"\"\"", ""}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trimBlanksAndQuotes(text), trimmed) << text;
}

}  // namespace
}  // namespace halvex::setup
