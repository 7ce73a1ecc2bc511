// korvel-setup run silently in a home folder of its own, with two small
// scripts as the programs it installs: the exit codes, the files an install
// and an uninstall leave, the log, and entries that desktops accept and
// read back even for a home folder of awkward characters.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/kit/program_run.h"
#include "tests/setup/setup_home.h"

namespace {

kit::ProgramResult runSetup(const SetupHome& at, const std::vector<std::string>& args, bool withoutHome = false) {
  std::vector<std::string> env = at.environment();
  std::vector<std::string> removeEnv = SetupHome::removed();
  if (withoutHome) {
    env.erase(env.begin());
    removeEnv.push_back("HOME");
  }
  return kit::runProgram(KORVEL_SETUP_KIT_PROGRAM, args, at.root.path(), 120.0, env, removeEnv);
}

std::string substituted(std::string text, const SetupHome& at) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"<game>", at.game},
                                    {"<install>", at.data("korvel")}, {"<missing>", at.root.file("missing")}}) {
    for (std::size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i + value.size())) {
      text.replace(i, mark.size(), value);
    }
  }
  return text;
}

// The messages equal the expected ones; an expected one ending in "*"
// needs only to begin with the rest.
void expectMessages(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    const std::string& e = expected[i];
    if (!e.empty() && e.back() == '*') {
      EXPECT_EQ(got[i].substr(0, e.size() - 1), e.substr(0, e.size() - 1)) << i;
    } else {
      EXPECT_EQ(got[i], e) << i;
    }
  }
}

const std::vector<std::string> kProgramFiles = {".local/share/korvel/korvel",
                                                ".local/share/korvel/korvel-launcher",
                                                ".local/share/korvel/korvel-setup",
                                                ".local/share/korvel/uninstall.ini",
                                                ".local/share/korvel/uninstall.sh",
                                                ".local/share/applications/korvel/korvel.desktop",
                                                ".local/share/applications/korvel/korvel.xpm"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct SilentCase {
  const char* name;
  std::vector<std::string> before;  // the arguments of an earlier run, when there is one
  std::vector<std::pair<std::string, std::string>> userFiles;  // written below HOME after it
  std::vector<std::string> args;
  bool withoutHome = false;
  int exitCode = 0;
  std::vector<std::string> present;  // below HOME
  std::vector<std::string> absent;
  std::vector<std::string> log;  // this run's messages
  std::vector<std::pair<std::string, std::string>> contents;  // file below HOME → its text
};

const std::string kStarted = "korvel-setup 0.6.0 gestartet";
const std::string kInstalling = "Installieren nach <install>, Spiel <game>";
const std::vector<std::string> kUserFiles = {".local/share/korvel/launcher.ini", ".local/share/korvel/halvex.ini",
                                             ".local/share/korvel/saves/slot01.sav",
                                             ".local/share/korvel/snapshot.bmp"};

const std::vector<SilentCase>& silentCases() {
  static const std::vector<SilentCase> cases = {
      {"NoGameFolderGiven", {}, {}, {"--silent"}, false, 3, {}, {".local/share/korvel"},
       {kStarted, "Prüfung : Choose the folder where Halvex is installed.", "Ende, Code 3"}, {}},
      {"NoGameFolderThere", {}, {}, {"--silent", "--game", "<missing>"}, false, 3, {}, {".local/share/korvel"},
       {kStarted, "Prüfung <missing>: No Halvex installation in this folder (fixed.pal is missing).*", "Ende, Code 3"}, {}},
      {"UnknownVersion", {}, {}, {"--silent", "--game", "<game>", "--desktop"}, false, 2, {},
       {".local/share/korvel", "Desktop"},
       {kStarted, "Prüfung <game>: Halvex found, but this version is unknown.*", "Ende, Code 2"}, {}},
      {"ForcedInstall", {}, {}, {"--silent", "--game", " \"<game>\" ", "--force"}, false, 0,
       plus(kProgramFiles, {".local/share/korvel/launcher.ini"}), {"Desktop"},
       {kStarted, "Prüfung <game>: Halvex found*", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=<game>\n"}}},
      {"DesktopShortcut", {}, {}, {"--silent", "--game", "<game>", "--force", "--desktop"}, false, 0,
       plus(kProgramFiles, {"Desktop/korvel.desktop"}), {},
       {kStarted, "Prüfung <game>: *", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"}, {}},
      {"ReinstallKeepsLauncherIni", {"--silent", "--game", "<game>", "--force"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=/elsewhere\nroom=pyk/boilarea\n"}},
       {"--silent", "--game", "<game>", "--force"}, false, 0, kProgramFiles, {},
       {kStarted, "Prüfung <game>: *", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=/elsewhere\nroom=pyk/boilarea\n"}}},
      {"UninstallOfNothing", {}, {}, {"--silent", "--uninstall"}, false, 0, {}, {".local/share/korvel"},
       {kStarted, "Deinstallieren aus <install>", "deinstalliert", "Ende, Code 0"}, {}},
      {"UninstallKeepsTheUsersFiles", {"--silent", "--game", "<game>", "--force", "--desktop"},
       {{".local/share/korvel/halvex.ini", "[halvex]\n"},
        {".local/share/korvel/saves/slot01.sav", "save"},
        {".local/share/korvel/snapshot.bmp", "BM"},
        {".local/share/korvel/halvex.log", "log"}},
       {"--silent", "--uninstall"}, false, 0, kUserFiles,
       plus(kProgramFiles, {".local/share/applications/korvel", "Desktop/korvel.desktop",
                            ".local/share/korvel/halvex.log"}),
       {kStarted, "Deinstallieren aus <install>", "deinstalliert", "Ende, Code 0"}, {}},
      {"WithoutAHomeFolder", {}, {}, {"--silent", "--game", "<game>", "--force"}, true, 1, {}, {".local"},
       {kStarted, "Prüfung <game>: *", "Installieren nach , Spiel <game>",
        "Fehler: Could not create the install folder: no home folder is set.", "Ende, Code 1"}, {}},
  };
  return cases;
}

void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

class SilentSetup : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentSetup, ExitCodeFilesAndLog) {
  const SilentCase& c = GetParam();
  SetupHome at;
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(substituted(arg, at));
  std::size_t earlier = 0;
  if (!c.before.empty()) {
    std::vector<std::string> first;
    for (const std::string& arg : c.before) first.push_back(substituted(arg, at));
    const kit::ProgramResult result = runSetup(at, first);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    earlier = at.logMessages().size();
  }
  for (const auto& [relative, text] : c.userFiles) at.root.write("home/" + relative, text);
  const kit::ProgramResult result = runSetup(at, args, c.withoutHome);
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError;
  for (const std::string& relative : c.present) EXPECT_TRUE(pathExists(at.home + "/" + relative)) << relative;
  for (const std::string& relative : c.absent) EXPECT_FALSE(pathExists(at.home + "/" + relative)) << relative;
  for (const auto& [relative, text] : c.contents) {
    EXPECT_EQ(kit::readText(at.home + "/" + relative), substituted(text, at)) << relative;
  }
  const std::vector<std::string> all = at.logMessages();
  std::vector<std::string> expected;
  for (const std::string& message : c.log) expected.push_back(substituted(message, at));
  expectMessages(std::vector<std::string>(all.begin() + static_cast<long>(std::min(earlier, all.size())), all.end()),
                 expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentSetup, ::testing::ValuesIn(silentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The programs are the payloads byte for byte and executable; the uninstall
// entry names the setup copy for sh and the game folder.
TEST(SilentSetupFiles, ProgramsAndUninstallEntry) {
  SetupHome at;
  ASSERT_EQ(runSetup(at, {"--silent", "--game", at.game, "--force"}).exitCode, 0);
  EXPECT_EQ(kit::readText(at.installed("korvel")), kit::readText(KORVEL_FAKE_ENGINE));
  EXPECT_EQ(kit::readText(at.installed("korvel-launcher")), kit::readText(KORVEL_FAKE_LAUNCHER));
  EXPECT_EQ(kit::readText(at.installed("korvel-setup")), kit::readText(KORVEL_SETUP_KIT_PROGRAM));
  const kit::ProgramResult engine = kit::runProgram(at.installed("korvel"), {"-x"}, at.root.path(), 60.0);
  EXPECT_EQ(engine.standardOutput, "korvel -x\n");
  // The copy run again installs without copying itself onto itself: the
  // file stays the one it was.
  struct stat before;
  struct stat after;
  ASSERT_EQ(::stat(at.installed("korvel-setup").c_str(), &before), 0);
  const kit::ProgramResult again = kit::runProgram(at.installed("korvel-setup"), {"--silent", "--game", at.game, "--force"},
                                                   at.root.path(), 120.0, at.environment(), SetupHome::removed());
  EXPECT_EQ(again.exitCode, 0) << again.standardError;
  ASSERT_EQ(::stat(at.installed("korvel-setup").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  const std::string entry = kit::readText(at.installed("uninstall.ini"));
  const std::string setup = "'" + at.installed("korvel-setup") + "'";
  EXPECT_EQ(entry, "[korvel]\nDisplayName=korvel\nDisplayVersion=0.6.0\nPublisher=korvel\nDisplayIcon=" +
                       at.installed("korvel") + "\nInstallLocation=" + at.data("korvel") +
                       "\nUninstallString=" + setup + " --uninstall\nQuietUninstallString=" + setup +
                       " --silent --uninstall\nHalvexDir=" + at.game + "\nNoModify=1\nNoRepair=1\n");
}

// Entries for home folders of awkward names, with and without a
// user-dirs.dirs that moves the desktop: desktop-file-validate accepts
// them, their Exec lines read back as the paths, and uninstall.sh, run by
// sh, removes it all again.
TEST(SilentSetupFiles, AwkwardHomesGetEntriesThatReadBack) {
  const std::string kAwkwardHome = "h o'me \"$HOME\" 100% \\x";
  for (const bool userDirs : {false, true}) {
    SCOPED_TRACE(userDirs);
    SetupHome at(kAwkwardHome);
    std::string desktop = at.home + "/Desktop";
    if (userDirs) {
      at.root.write(kAwkwardHome + "/.config/user-dirs.dirs",
                    std::string("# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreib \\\"tisch\\\" $x\"\n"));
      desktop = at.home + "/Schreib \"tisch\" $x";
    }
    const kit::ProgramResult result = runSetup(at, {"--silent", "--game", at.game, "--force", "--desktop"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    for (const std::string& path : {at.data("applications/korvel/korvel.desktop"), desktop + "/korvel.desktop"}) {
      SCOPED_TRACE(path);
      const kit::ProgramResult check = kit::runProgram("/usr/bin/desktop-file-validate", {path}, at.root.path(), 60.0);
      EXPECT_EQ(check.exitCode, 0);
      EXPECT_EQ(check.standardOutput + check.standardError, "");
      const std::string text = kit::readText(path);
      const auto value = [&text](const std::string& group, const std::string& key) {
        return kit::desktopEntryValue(text, group, key).value_or("");
      };
      EXPECT_EQ(kit::readExecLine(value("Desktop Entry", "Exec")),
                std::vector<std::string>{at.installed("korvel-launcher")});
      EXPECT_EQ(kit::readExecLine(value("Desktop Action uninstall", "Exec")),
                (std::vector<std::string>{at.installed("korvel-setup"), "--uninstall"}));
      EXPECT_EQ(kit::unescapeDesktopString(value("Desktop Entry", "Path")), at.data("korvel"));
      EXPECT_TRUE(pathExists(kit::unescapeDesktopString(value("Desktop Entry", "Icon"))));
    }
    EXPECT_NE(kit::readText(at.installed("uninstall.ini")).find("\nHalvexDir=" + at.game + "\n"), std::string::npos);
    EXPECT_EQ(kit::readText(at.installed("launcher.ini")), "[launcher]\ngame=" + at.game + "\n");
    const kit::ProgramResult removal = kit::runProgram("/bin/sh", {at.installed("uninstall.sh"), "--silent"},
                                                       at.root.path(), 120.0, at.environment(), SetupHome::removed());
    EXPECT_EQ(removal.exitCode, 0) << removal.standardError;
    for (const char* name : {"korvel", "korvel-launcher", "korvel-setup", "uninstall.ini", "uninstall.sh"}) {
      EXPECT_FALSE(pathExists(at.installed(name))) << name;
    }
    EXPECT_FALSE(pathExists(desktop + "/korvel.desktop"));
    EXPECT_FALSE(pathExists(at.data("applications/korvel")));
  }
}

}  // namespace

namespace {

// The immutable flag on a file for the time of the object: not even root
// can remove it then. Where chattr cannot set it, set() is false.
struct ImmutableFile {
  std::string path;
  bool flagged = false;

  bool set() {
    flagged = kit::runProgram("/usr/bin/chattr", {"+i", path}, "/", 60.0).exitCode == 0;
    return flagged;
  }
  ~ImmutableFile() {
    if (flagged) kit::runProgram("/usr/bin/chattr", {"-i", path}, "/", 60.0);
  }
};

// An engine file that cannot be removed stops the uninstall before
// anything else is removed, with the "still running" text.
TEST(SilentSetupFiles, EngineThatStaysStopsTheUninstall) {
  SetupHome at;
  ASSERT_EQ(runSetup(at, {"--silent", "--game", at.game, "--force", "--desktop"}).exitCode, 0);
  ImmutableFile engine{at.installed("korvel")};
  if (!engine.set()) GTEST_SKIP() << "chattr +i is not available here";
  const kit::ProgramResult result = runSetup(at, {"--silent", "--uninstall"});
  EXPECT_EQ(result.exitCode, 1);
  for (const std::string& relative : plus(kProgramFiles, {"Desktop/korvel.desktop"})) {
    EXPECT_TRUE(pathExists(at.home + "/" + relative)) << relative;
  }
  const std::vector<std::string> log = at.logMessages();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
            (std::vector<std::string>{"Deinstallieren aus " + at.data("korvel"),
                                      "Fehler: Could not remove " + at.installed("korvel") +
                                          ". Is korvel still running? Close it and try again.",
                                      "Ende, Code 1"}));
}

}  // namespace
