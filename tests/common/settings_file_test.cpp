#include "common/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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

std::vector<std::string> folderNames(const kit::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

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
    std::vector<std::string> messages;
    EXPECT_EQ(loadSettings(path, &messages), Settings()) << path;
    EXPECT_EQ(messages, std::vector<std::string>{}) << path;
    EXPECT_EQ(loadSettings(path, nullptr), Settings()) << path;
  }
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

  std::vector<std::string> messages;
  EXPECT_EQ(loadSettings(path, &messages), settings);
  EXPECT_EQ(messages, std::vector<std::string>{});
  // The name is found without regard to case, as every name the engine reads.
  EXPECT_EQ(loadSettings(folder.file("HALVEX.INI"), nullptr), settings);
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"halvex.ini"});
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
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"halvex.ini"});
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
  std::vector<std::string> messages;
  const Settings settings = loadSettings(path, &messages);
  EXPECT_EQ(messages.size(), 4u);
  EXPECT_EQ(settings.options.brightness, 20);

  backupSettingsFile(path);
  saveSettings(path, settings);
  EXPECT_EQ(kit::readText(path + ".bak"), damaged);
  EXPECT_EQ(kit::readText(path), writeSettingsText(settings));

  // A later backup replaces the copy with the file as it is then.
  backupSettingsFile(path);
  EXPECT_EQ(kit::readText(path + ".bak"), writeSettingsText(settings));
  EXPECT_EQ(folderNames(folder), (std::vector<std::string>{"halvex.ini", "halvex.ini.bak"}));
}

TEST(SettingsFile, BackupOfAMissingFileWritesNothing) {
  kit::TempFolder folder;
  backupSettingsFile(folder.file("halvex.ini"));
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{});
}

}  // namespace
}  // namespace halvex
