#include "common/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/settings_text.h"
#include "tests/common/settings_printer.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using namespace std::string_literals;

// Runs the call in a child process whose files may not grow beyond
// maxFileSize bytes, so the limit cannot harm this process. Returns the
// message of the runtime_error the call threw, "" when it threw none.
std::string messageWithFileLimit(std::size_t maxFileSize, const std::function<void()>& call) {
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = maxFileSize;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = kit::messageOf<std::runtime_error>(call);
    const bool sent = ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return message;
}

TEST(SettingsFile, MissingFileOrFolderGivesTheDefaults) {
  kit::TempFolder folder;
  folder.makeFolder("halvex.ini");
  for (const std::string& path : {folder.file("fehlt.ini"), folder.file("halvex.ini")}) {
    SettingsMessages messages;
    EXPECT_EQ(loadSettings(path, &messages), Settings()) << path;
    EXPECT_TRUE(messages.empty()) << path;
    EXPECT_EQ(loadSettings(path, nullptr), Settings()) << path;
  }
}

// Why the defaults hold instead of the file: nothing for a file that is
// read, a plain word for a file the first run has yet to write, and the
// reason for anything else.
TEST(SettingsFile, UnreadLineSaysWhyTheFileWasNotRead) {
  kit::TempFolder folder;
  folder.write("halvex.ini", "helligkeit=10\r\n");
  folder.write("datei", "x");
  folder.makeFolder("ordner");
  const std::string fifo = folder.file("rohr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string root = folder.path();
  struct Case {
    std::string path;
    std::string line;
  };
  const auto notRead = [](const std::string& path, const std::string& reason) {
    return "Einstellungen: " + path + " nicht gelesen (" + reason + "), es gelten die Standardwerte";
  };
  const Case cases[] = {
      {root + "/halvex.ini", ""},
      {root + "/HALVEX.INI", ""},
      {root + "/neu.ini", "Einstellungen: " + root + "/neu.ini gibt es noch nicht, es gelten die Standardwerte"},
      {root + "/ordner", notRead(root + "/ordner", "ein Ordner")},
      {root + "/rohr", notRead(root + "/rohr", "keine gewöhnliche Datei")},
      {root + "/fehlt/halvex.ini", notRead(root + "/fehlt/halvex.ini", "Ordner " + root + "/fehlt fehlt")},
      {root + "/datei/halvex.ini", notRead(root + "/datei/halvex.ini", "kein Ordner auf dem Weg")},
      {root + "/" + std::string(5000, 'n'), notRead(root + "/" + std::string(5000, 'n'), "File name too long")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unreadSettingsLine(c.path), c.line) << c.path.substr(0, 200);
    EXPECT_EQ(loadSettings(c.path, nullptr).options.brightness, c.line.empty() ? 10 : 50) << c.path.substr(0, 200);
  }
}

// A folder the user may not enter: the system's refusal (root enters every
// folder, so only an ordinary user sees it).
TEST(SettingsFile, UnreadLineOfAFolderThatMayNotBeEntered) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may enter every folder";
  kit::TempFolder folder;
  const std::string closed = folder.makeFolder("zu");
  folder.write("zu/halvex.ini", "helligkeit=10\r\n");
  ASSERT_EQ(::chmod(closed.c_str(), 0), 0);
  const std::string line = unreadSettingsLine(closed + "/halvex.ini");
  ::chmod(closed.c_str(), 0700);
  EXPECT_EQ(line, "Einstellungen: " + closed +
                      "/halvex.ini nicht gelesen (keine Berechtigung), es gelten die Standardwerte");
}

TEST(SettingsFile, SaveThenLoad) {
  kit::TempFolder folder;
  const std::string path = folder.file("halvex.ini");
  Settings settings;
  settings.options.brightness = 70;
  settings.controls = 1;
  settings.width = 1024;
  settings.height = 768;
  saveSettings(path, settings);
  EXPECT_EQ(kit::readText(path), writeSettingsText(settings));

  SettingsMessages messages;
  EXPECT_EQ(loadSettings(path, &messages), settings);
  EXPECT_TRUE(messages.empty());
  // The name is found without regard to case, as every name the engine reads.
  EXPECT_EQ(loadSettings(folder.file("HALVEX.INI"), nullptr), settings);
  EXPECT_EQ(kit::namesInFolder(folder.path()), std::vector<std::string>{"halvex.ini"});
}

TEST(SettingsFile, FailedSaveKeepsTheOldFile) {
  kit::TempFolder folder;
  const std::string old = "; von Hand\r\nhelligkeit=10\r\nfoo\r\n";
  const std::string path = folder.write("halvex.ini", old);
  Settings settings;
  settings.options.brightness = 90;

  const std::string message = messageWithFileLimit(64, [&] { saveSettings(path, settings); });
  EXPECT_EQ(message, "Datei unvollständig geschrieben: " + path);
  EXPECT_EQ(kit::readText(path), old);
  EXPECT_EQ(kit::namesInFolder(folder.path()), std::vector<std::string>{"halvex.ini"});
}

TEST(SettingsFile, BackupKeepsTheDamagedBytes) {
  kit::TempFolder folder;
  const std::string damaged =
      kit::writeIniFile({kit::iniRaw("\xEF\xBB\xBF; alte Datei"), kit::iniEntry("optionen", "helligkeit", "20"),
                         kit::iniRaw("vollbild\0=ja"s),
                         kit::iniRaw("dialog=spr\xE4"
                                     "che"),
                         kit::iniRaw("nur text")},
                        {"\n", false, false});
  const std::string path = folder.write("halvex.ini", damaged);
  SettingsMessages messages;
  const Settings settings = loadSettings(path, &messages);
  EXPECT_EQ(messages.first.size(), 4u);
  EXPECT_EQ(settings.options.brightness, 20);

  backupSettingsFile(path);
  saveSettings(path, settings);
  EXPECT_EQ(kit::readText(path + ".bak"), damaged);
  EXPECT_EQ(kit::readText(path), writeSettingsText(settings));

  // A later backup replaces the copy with the file as it is then.
  backupSettingsFile(path);
  EXPECT_EQ(kit::readText(path + ".bak"), writeSettingsText(settings));
  EXPECT_EQ(kit::namesInFolder(folder.path()), (std::vector<std::string>{"halvex.ini", "halvex.ini.bak"}));
}

// The copy has the permission bits of what it copies: the file's, or those
// of the file a link names; an older copy's do not stay. Two modes, so
// that one differs from that of a new file whatever the file-creation mask.
TEST(SettingsFile, BackupTakesThePermissionBitsOfTheFile) {
  for (const mode_t mode : {0600, 0644}) {
    for (const bool linked : {false, true}) {
      SCOPED_TRACE(testing::Message() << std::oct << mode << (linked ? " through a link" : ""));
      kit::TempFolder folder;
      const std::string file = folder.write("dotfiles/halvex.ini", "[optionen\n");
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
      const std::string path = linked ? folder.link("korvel/halvex.ini", "../dotfiles/halvex.ini") : file;
      const std::string older = folder.write(path.substr(folder.path().size() + 1) + ".bak", "älter");
      ASSERT_EQ(::chmod(older.c_str(), mode ^ 0044), 0);

      backupSettingsFile(path);
      EXPECT_EQ(kit::readText(path + ".bak"), "[optionen\n");
      struct stat copy {};
      ASSERT_EQ(::lstat((path + ".bak").c_str(), &copy), 0);
      EXPECT_EQ(copy.st_mode & 07777, mode);
    }
  }
}

TEST(SettingsFile, BackupOfAMissingFileWritesNothing) {
  kit::TempFolder folder;
  backupSettingsFile(folder.file("halvex.ini"));
  EXPECT_EQ(kit::namesInFolder(folder.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace halvex
