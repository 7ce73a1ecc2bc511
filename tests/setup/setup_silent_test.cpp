// korvel-setup run silently in a home folder of its own, with two small
// scripts as the programs it installs: the exit codes, the files an install
// and an uninstall leave, the log, and entries that desktops accept and
// read back even for a home folder of awkward characters.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

#include "tests/kit/program_run.h"
#include "tests/kit/unreadable_folder.h"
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

// The text matches the pattern, in which each "*" stands for any text.
bool matches(const std::string& text, const std::string& pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string::npos) return text == pattern;
  if (text.compare(0, star, pattern, 0, star) != 0) return false;
  const std::string rest = pattern.substr(star + 1);
  for (std::size_t at = star; at <= text.size(); ++at) {
    if (matches(text.substr(at), rest)) return true;
  }
  return false;
}

// The messages match the expected ones (patterns with "*").
void expectMessages(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(matches(got[i], expected[i])) << i << ": " << got[i] << "\n  expected: " << expected[i];
  }
}

const std::vector<std::string> kProgramFiles = {".local/share/korvel/korvel",
                                                ".local/share/korvel/korvel-launcher",
                                                ".local/share/korvel/korvel-setup",
                                                ".local/share/korvel/uninstall.ini",
                                                ".local/share/korvel/uninstall.sh",
                                                ".local/share/applications/korvel/korvel.desktop",
                                                ".local/share/applications/korvel/korvel.svg"};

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
  std::string errorLine;  // what standard error says; "" when it says nothing
};

const std::string kStarted = "korvel-setup 0.6.0 gestartet";
const std::string kInstalling = "Installieren nach <install>, Spiel <game>";
const std::vector<std::string> kUserFiles = {".local/share/korvel/launcher.ini", ".local/share/korvel/halvex.ini",
                                             ".local/share/korvel/saves/slot01.sav",
                                             ".local/share/korvel/snapshot.bmp"};

const std::vector<SilentCase>& silentCases() {
  static const std::vector<SilentCase> cases = {
      {"NoGameFolderGiven", {}, {}, {"--silent"}, false, 3, {}, {".local/share/korvel"},
       {kStarted, "Prüfung : Choose the folder where Halvex is installed.", "Ende, Code 3"}, {},
       "korvel Setup: Choose the folder where Halvex is installed with --game.\n"},
      // Scripts rely on 3 here: --game without its folder gives none.
      {"GameWithoutItsFolder", {}, {}, {"--silent", "--desktop", "--game"}, false, 3, {}, {".local/share/korvel", "Desktop"},
       {kStarted, "Prüfung : Choose the folder where Halvex is installed.", "Ende, Code 3"}, {},
       "korvel Setup: Choose the folder where Halvex is installed with --game.\n"},
      {"NoGameFolderThere", {}, {}, {"--silent", "--game", "<missing>"}, false, 3, {}, {".local/share/korvel"},
       {kStarted, "Prüfung <missing>: No Halvex installation in this folder (fixed.pal is missing).*", "Ende, Code 3"}, {},
       "korvel Setup: No Halvex installation in this folder (fixed.pal is missing). Choose the folder that contains "
       "halvex.exe and the halvex subfolder.\n"},
      {"UnknownVersion", {}, {}, {"--silent", "--game", "<game>", "--desktop"}, false, 2, {},
       {".local/share/korvel", "Desktop"},
       {kStarted, "Prüfung <game>: Halvex found, but this version is unknown.*", "Ende, Code 2"}, {},
       "korvel Setup: Halvex found, but this version is unknown.*--force installs it anyway.\n"},
      {"ForcedInstall", {}, {}, {"--silent", "--game", " \"<game>\" ", "--force"}, false, 0,
       plus(kProgramFiles, {".local/share/korvel/launcher.ini"}), {"Desktop"},
       {kStarted, "Prüfung <game>: Halvex found*", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=<game>\n"}}, ""},
      {"DesktopShortcut", {}, {}, {"--silent", "--game", "<game>", "--force", "--desktop"}, false, 0,
       plus(kProgramFiles, {"Desktop/korvel.desktop"}), {},
       {kStarted, "Prüfung <game>: *", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"}, {}, ""},
      {"ReinstallKeepsLauncherIni", {"--silent", "--game", "<game>", "--force"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=/elsewhere\nroom=pyk/boilarea\n"}},
       {"--silent", "--game", "<game>", "--force"}, false, 0, kProgramFiles, {},
       {kStarted, "Prüfung <game>: *", kInstalling, "installiert, Verknüpfung: *", "Ende, Code 0"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=/elsewhere\nroom=pyk/boilarea\n"}}, ""},
      {"UninstallOfNothing", {}, {}, {"--silent", "--uninstall"}, false, 0, {}, {".local/share/korvel"},
       {kStarted, "Deinstallieren aus <install>", "deinstalliert", "Ende, Code 0"}, {}, ""},
      {"UninstallKeepsTheUsersFiles", {"--silent", "--game", "<game>", "--force", "--desktop"},
       {{".local/share/korvel/halvex.ini", "[halvex]\n"},
        {".local/share/korvel/saves/slot01.sav", "save"},
        {".local/share/korvel/snapshot.bmp", "BM"},
        {".local/share/korvel/halvex.log", "log"}},
       {"--silent", "--uninstall"}, false, 0, kUserFiles,
       plus(kProgramFiles, {".local/share/applications/korvel", "Desktop/korvel.desktop",
                            ".local/share/korvel/halvex.log"}),
       {kStarted, "Deinstallieren aus <install>", "deinstalliert", "Ende, Code 0"}, {}, ""},
      {"WithoutAHomeFolder", {}, {}, {"--silent", "--game", "<game>", "--force"}, true, 1, {}, {".local"},
       {kStarted, "Prüfung <game>: *", "Installieren nach , Spiel <game>",
        "Fehler: Could not create the install folder: no home folder is set.", "Ende, Code 1"}, {},
       "korvel Setup: Could not create the install folder: no home folder is set.\n"},
      // The launcher runs in the install folder: a relative folder would
      // name another one there.
      {"RelativeGameFolder", {}, {}, {"--silent", "--game", "./game/", "--force"}, false, 0, kProgramFiles, {},
       {kStarted, "Prüfung ./game/: Halvex found*", kInstalling + "/", "installiert, Verknüpfung: *", "Ende, Code 0"},
       {{".local/share/korvel/launcher.ini", "[launcher]\ngame=<game>/\n"}}, ""},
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
  expectMessages({result.standardError}, {substituted(c.errorLine, at)});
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
      EXPECT_EQ(value("Desktop Entry", "StartupWMClass"), "KorvelLauncher");
      // The icon is scalable: an SVG image, whatever size the desktop asks.
      const std::string icon = kit::unescapeDesktopString(value("Desktop Entry", "Icon"));
      EXPECT_EQ(icon, at.data("applications/korvel/korvel.svg"));
      const kit::ProgramResult svg =
          kit::runProgram("/usr/bin/xmllint", {"--xpath", "name(/*)", icon}, at.root.path(), 60.0);
      EXPECT_EQ(svg.exitCode, 0) << svg.standardError;
      EXPECT_EQ(svg.standardOutput, "svg\n");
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

// The immutable flag on a file or folder for the time of the object: not
// even root can remove it, or write into it, then. Where chattr cannot set
// it, set() is false.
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
                                      "Fehler: Could not remove " + at.installed("korvel") + ": " +
                                          std::system_category().message(EPERM) + ".",
                                      "Ende, Code 1"}));
}

}  // namespace

namespace {

// --help prints the options and does nothing else; an argument that is no
// option of the setup is refused before anything happens (it used to open
// the window).
TEST(SetupOptions, HelpAndRefusedArguments) {
  SetupHome at;
  const kit::ProgramResult help = runSetup(at, {"--silent", "--help"});
  EXPECT_EQ(help.exitCode, 0) << help.standardError;
  EXPECT_EQ(help.standardOutput.rfind("Usage: korvel-setup ", 0), 0u) << help.standardOutput;
  for (const char* option : {"--silent", "--game FOLDER", "--desktop", "--force", "--uninstall", "--help"}) {
    EXPECT_NE(help.standardOutput.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.standardError, "");
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--bogus"}, "unknown option '--bogus'."},
      {{"--silent", "--game", at.game, "/S"}, "unknown option '/S'."},
      {{"--silent", "--uninstall", "now"}, "unknown option 'now'."},
  };
  for (const auto& [args, why] : refused) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const kit::ProgramResult result = runSetup(at, args);
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.standardError, "korvel Setup: " + why + " korvel-setup --help lists the options.\n");
  }
  EXPECT_FALSE(pathExists(at.data("korvel")));
  EXPECT_FALSE(pathExists(at.logPath()));
}

// Installed once with XDG_DATA_HOME and once without, the first install's
// uninstall.sh, run without the variable, removes its own install and
// leaves the other one whole, the desktop entry that starts the other one
// included.
TEST(SetupOwnInstall, UninstallRemovesTheInstallItBelongsTo) {
  SetupHome at;
  const std::string xdg = at.home + "/xdgdata";
  std::vector<std::string> env = at.environment();
  env.push_back("XDG_DATA_HOME=" + xdg);
  std::vector<std::string> removeEnv = SetupHome::removed();
  removeEnv.erase(std::find(removeEnv.begin(), removeEnv.end(), "XDG_DATA_HOME"));
  const std::vector<std::string> args = {"--silent", "--game", at.game, "--force", "--desktop"};
  ASSERT_EQ(kit::runProgram(KORVEL_SETUP_KIT_PROGRAM, args, at.root.path(), 120.0, env, removeEnv).exitCode, 0);
  ASSERT_TRUE(pathExists(xdg + "/korvel/korvel"));
  ASSERT_EQ(runSetup(at, args).exitCode, 0);

  const kit::ProgramResult removal = kit::runProgram("/bin/sh", {xdg + "/korvel/uninstall.sh", "--silent"},
                                                     at.root.path(), 120.0, at.environment(), SetupHome::removed());
  EXPECT_EQ(removal.exitCode, 0) << removal.standardError;
  for (const char* name : {"korvel", "korvel-launcher", "uninstall.ini", "uninstall.sh", "korvel-setup"}) {
    EXPECT_FALSE(pathExists(xdg + "/korvel/" + name)) << name;
  }
  EXPECT_FALSE(pathExists(xdg + "/applications/korvel"));
  for (const std::string& relative : plus(kProgramFiles, {"Desktop/korvel.desktop"})) {
    EXPECT_TRUE(pathExists(at.home + "/" + relative)) << relative;
  }
  const std::vector<std::string> log = at.logMessages();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3], "Deinstallieren aus " + xdg + "/korvel");
}

// A run killed while it wrote a file leaves the temporary file beside it;
// the next install removes those of the files the setup writes, and so
// does an uninstall. The user's files named like them stay, those that end
// in '.' and six letters or digits too, in every folder the setup writes
// to; so do links and names of other forms.
TEST(SetupLeftovers, InstallAndUninstallRemoveTheTemporaryFilesOfKilledRuns) {
  SetupHome at;
  const std::vector<std::string> args = {"--silent", "--game", at.game, "--force", "--desktop"};
  ASSERT_EQ(runSetup(at, args).exitCode, 0);
  const std::string install = ".local/share/korvel/";
  const std::string menu = ".local/share/applications/korvel/";
  const std::vector<std::string> leftovers = {
      install + ".korvel-tmp-korvel.Ab12Cd",         install + ".korvel-tmp-korvel-launcher.x9Y8z7",
      install + ".korvel-tmp-korvel-setup.000000",   install + ".korvel-tmp-launcher.ini.QwErTy",
      install + ".korvel-tmp-uninstall.sh.abcdef",   install + ".korvel-tmp-uninstall.ini.a1B2c3",
      menu + ".korvel-tmp-korvel.desktop.ZZZZZZ",    menu + ".korvel-tmp-korvel.svg.a1b2c3",
      "Desktop/.korvel-tmp-korvel.desktop.k0rv3l"};
  const std::vector<std::string> kept = {
      install + "korvel.Ab12Cd",           install + "launcher.ini.backup",    install + "korvel-setup.000000",
      install + "uninstall.sh.abcdef",     menu + "korvel.desktop.backup",     menu + "korvel.svg.ABC123",
      "Desktop/korvel.desktop.backup",     "Desktop/korvel.desktop.k0rv3l",    install + ".korvel-tmp-korvel.Ab12C",
      install + ".korvel-tmp-korvel.Ab12Cde", install + ".korvel-tmp-korvel.Ab-2Cd",
      install + ".korvel-tmp-halvex.ini.Ab12Cd", install + "saves/.korvel-tmp-korvel.Ab12Cd",
      "Desktop/.korvel-tmp-notes.txt.abcdef"};
  const std::string link = install + ".korvel-tmp-korvel-setup.L1nkAb";
  const auto plant = [&] {
    for (const std::string& relative : plus(leftovers, kept)) at.root.write("home/" + relative, "partial");
    at.root.link("home/" + link, at.home + "/Desktop/korvel.desktop.backup");
  };
  // A run killed for a file too large leaves a temporary file of that form.
  std::vector<std::string> killedArgs = {"-c", "ulimit -f 64; exec \"$0\" \"$@\"", KORVEL_SETUP_KIT_PROGRAM};
  killedArgs.insert(killedArgs.end(), args.begin(), args.end());
  const kit::ProgramResult killed =
      kit::runProgram("/bin/sh", killedArgs, at.root.path(), 120.0, at.environment(), SetupHome::removed());
  ASSERT_EQ(killed.signal, SIGXFSZ) << killed.standardError;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(at.installed(""))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".korvel-tmp-")) left.push_back(install + name);
  }
  ASSERT_FALSE(left.empty());

  plant();
  ASSERT_EQ(runSetup(at, args).exitCode, 0);
  for (const std::string& relative : plus(leftovers, left)) {
    EXPECT_FALSE(pathExists(at.home + "/" + relative)) << relative;
  }
  for (const std::string& relative : plus(kept, {link})) {
    EXPECT_TRUE(pathExists(at.home + "/" + relative)) << relative;
  }

  std::filesystem::remove(at.home + "/" + link);
  plant();
  ASSERT_EQ(runSetup(at, {"--silent", "--uninstall"}).exitCode, 0);
  for (const std::string& relative : leftovers) EXPECT_FALSE(pathExists(at.home + "/" + relative)) << relative;
  for (const std::string& relative : plus(kept, {link})) {
    EXPECT_TRUE(pathExists(at.home + "/" + relative)) << relative;
  }
}

// A game folder the setup may not look into, or whose file it may not
// read: not "missing", nor a game of an unknown version that --force
// installs, but the system's reason, with the exit code of a folder that
// holds no game.
TEST(SetupErrors, UnreadableGameFolderGivesTheSystemsReason) {
  SetupHome at;
  const kit::UnreadableFolder closed(at.root.path(), "verschlossen");
  std::vector<std::pair<std::string, std::string>> folders = {{closed.path, closed.reason}};
  const std::string lockedReason = kit::makeUnreadableFile(at.game + "/fixed.pal");
  // Where this system lets the file be read after all there is no case.
  if (!lockedReason.empty()) folders.emplace_back(at.game, lockedReason);
  for (const auto& [folder, reason] : folders) {
    SCOPED_TRACE(folder);
    const kit::ProgramResult install = runSetup(at, {"--silent", "--game", folder, "--force"});
    EXPECT_EQ(install.exitCode, 3);
    EXPECT_EQ(install.standardError, "korvel Setup: This folder cannot be read (fixed.pal: " + reason +
                                         "). Choose a folder that you may read, with halvex.exe and the halvex "
                                         "subfolder.\n");
    EXPECT_FALSE(std::filesystem::exists(at.data("korvel")));
  }
}

// A folder the setup may not write into: the error gives the system's
// reason, not a running korvel. (As root only the immutable flag stops a
// write, with its own reason.)
TEST(SetupErrors, UnwritableInstallFolderGivesTheSystemsReason) {
  SetupHome at;
  const std::vector<std::string> args = {"--silent", "--game", at.game, "--force"};
  ASSERT_EQ(runSetup(at, args).exitCode, 0);
  ImmutableFile folder{at.data("korvel")};
  int reason = EACCES;
  if (::geteuid() == 0) {
    if (!folder.set()) GTEST_SKIP() << "chattr +i is not available here";
    reason = EPERM;
  } else {
    ASSERT_EQ(::chmod(at.data("korvel").c_str(), 0555), 0);
  }
  const std::string because = std::system_category().message(reason);
  const kit::ProgramResult install = runSetup(at, args);
  const kit::ProgramResult removal = runSetup(at, {"--silent", "--uninstall"});
  ::chmod(at.data("korvel").c_str(), 0755);
  EXPECT_EQ(install.exitCode, 1);
  EXPECT_EQ(install.standardError, "korvel Setup: Could not write " + at.installed("korvel") + ": " + because + ".\n");
  EXPECT_EQ(removal.exitCode, 1);
  EXPECT_EQ(removal.standardError, "korvel Setup: Could not remove " + at.installed("korvel") + ": " + because + ".\n");
  const std::vector<std::string> log = at.logMessages();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Fehler: Could not remove " + at.installed("korvel") + ": " + because + ".");
}

}  // namespace
