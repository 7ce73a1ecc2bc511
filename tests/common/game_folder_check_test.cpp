// The game-folder check on folders made for each case, the digests of
// files against sha256sum, and the kit game found through the store's
// record in a Wine prefix.

#include "common/game_folder_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "common/files.h"
#include "platform/sha256.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/game_exe.h"
#include "tests/kit/program_run.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wine_prefix.h"

namespace halvex {
namespace {

// Hashes the bytes with SHA-256 and returns the digest as hex text, the form the check reports in
// exeSha256 and engSha256.
std::string digestOf(const std::vector<std::uint8_t>& bytes) {
  return krv::platform::sha256Hex(krv::platform::sha256(bytes));
}

// Copies each char of the text into a byte so that text and file contents hash the same way.
std::string digestOf(const std::string& text) { return digestOf(std::vector<std::uint8_t>(text.begin(), text.end())); }

// A file of the table's folders holds "Inhalt " and its lower-case path, so
// that its digest does not hang on the case it is written in.
std::string contentOf(const std::string& path) { return "Inhalt " + toLower(path); }

// Because contentOf lower-cases the path, these digests also match the files of the mixed-case
// case, which are written under upper-case names.
const std::string kExeDigest = digestOf(contentOf("halvex.exe"));
const std::string kEngDigest = digestOf(contentOf("halvex/levels/global/global/global.eng"));
// kTestEdition matches both digests of files the table writes, kOtherEdition matches neither, and
// kOtherEng matches only the exe, so a match on the exe alone can be seen to fall short of status
// 1.
const KnownEdition kTestEdition{"Testausgabe 1.0 DE", kExeDigest, kEngDigest};
const KnownEdition kOtherEdition{"Andere Ausgabe", digestOf("andere exe"), digestOf("andere eng")};
const KnownEdition kOtherEng{"Halbe Ausgabe", kExeDigest, digestOf("andere eng")};

// The cases pick entries by index: 0 fixed.pal, 1 menu.raw, 2 global.eng, 3 halvex.exe.
const std::vector<std::string> kGame = {"fixed.pal", "halvex/levels/menu.raw",
                                        "halvex/levels/global/global/global.eng", "halvex.exe"};

// status is the expected check status: 0 when a required file is lacking, 1 when both digests
// match the edition, 2 otherwise. missingFile is written with backslashes, as the check reports
// it.
struct FolderCase {
  const char* name;
  // Relative paths; a trailing '/' makes a folder, a trailing '|' a FIFO.
  std::vector<std::string> entries;
  const KnownEdition* edition;
  std::int32_t status;
  std::string missingFile;
  bool exeDigest = false;
  bool engDigest = false;
  std::string suffix = "";  // appended to the folder's name
};

// When several required files are lacking, only the first in the order fixed.pal, menu.raw,
// global.eng is named. Lacking halvex.exe still gives status 2.
TEST(CheckGameFolder, FoldersGiveStatusMissingFileAndDigests) {
  const std::vector<FolderCase> cases = {
      {"nothing there", {}, &kTestEdition, 0, "fixed.pal"},
      {"fixed.pal first, though all are missing", {"halvex.exe"}, &kTestEdition, 0, "fixed.pal"},
      {"fixed.pal missing", {kGame[1], kGame[2], kGame[3]}, &kTestEdition, 0, "fixed.pal"},
      {"menu.raw missing", {kGame[0], kGame[2], kGame[3]}, &kTestEdition, 0, "halvex\\levels\\menu.raw"},
      {"global.eng missing",
       {kGame[0], kGame[1], kGame[3]},
       &kTestEdition,
       0,
       "halvex\\levels\\global\\global\\global.eng"},
      {"fixed.pal a folder", {"fixed.pal/", kGame[1], kGame[2], kGame[3]}, &kTestEdition, 0, "fixed.pal"},
      {"global.eng a folder",
       {kGame[0], kGame[1], "halvex/levels/global/global/global.eng/", kGame[3]},
       &kTestEdition,
       0,
       "halvex\\levels\\global\\global\\global.eng"},
      {"the known edition", kGame, &kTestEdition, 1, "", true, true},
      {"trailing slash", kGame, &kTestEdition, 1, "", true, true, "/"},
      {"trailing backslash", kGame, &kTestEdition, 1, "", true, true, "\\"},
      {"mixed case",
       {"FIXED.PAL", "Halvex/LEVELS/Menu.RAW", "Halvex/LEVELS/Global/GLOBAL/Global.Eng", "Halvex.EXE"},
       &kTestEdition,
       1,
       "",
       true,
       true},
      {"halvex.exe missing", {kGame[0], kGame[1], kGame[2]}, &kTestEdition, 2, "", false, true},
      {"halvex.exe a folder", {kGame[0], kGame[1], kGame[2], "halvex.exe/"}, &kTestEdition, 2, "", false, true},
      {"global.eng not readable",
       {kGame[0], kGame[1], "halvex/levels/global/global/global.eng|", kGame[3]},
       &kTestEdition,
       2,
       "",
       true,
       false},
      {"another edition", kGame, &kOtherEdition, 2, "", true, true},
      {"the exe of the edition, other texts", kGame, &kOtherEng, 2, "", true, true},
      {"the build's edition", kGame, &knownEdition(), 2, "", true, true},
  };

  // Each case gets its own folder game<i>, so that no case sees the entries of another.
  kit::TempFolder root;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const FolderCase& test = cases[i];
    SCOPED_TRACE(test.name);
    const std::string folder = root.makeFolder("game" + std::to_string(i));
    for (const std::string& entry : test.entries) {
      // This strips the marker character. It is used only for '/' and '|' entries; plain files use
      // the whole entry.
      const std::string path = entry.substr(0, entry.size() - 1);
      if (entry.back() == '/') {
        root.makeFolder("game" + std::to_string(i) + "/" + path);
      } else if (entry.back() == '|') {
        root.fifo("game" + std::to_string(i) + "/" + path);
      } else {
        root.write("game" + std::to_string(i) + "/" + entry, contentOf(entry));
      }
    }

    // The suffix checks that a trailing '/' or '\\' on the folder name changes nothing.
    const GameFolderCheck check = checkGameFolder(folder + test.suffix, *test.edition);
    EXPECT_EQ(check.status, test.status);
    EXPECT_EQ(check.missingFile, test.missingFile);
    // A label is expected only with status 1. An edition that is not matched leaves it empty.
    EXPECT_EQ(check.editionLabel, test.status == 1 ? test.edition->label : "");
    EXPECT_EQ(check.exeSha256, test.exeDigest ? kExeDigest : "");
    EXPECT_EQ(check.engSha256, test.engDigest ? kEngDigest : "");
  }

  // An empty folder name names no missing file, unlike an empty folder, which names fixed.pal.
  const GameFolderCheck unnamed = checkGameFolder("", kTestEdition);
  EXPECT_EQ(unnamed.status, 0);
  EXPECT_EQ(unnamed.missingFile, "");
}

// What the check cannot read in the folder, "file: reason", or "" when it
// reads everything it needs; looked at by a user the permissions bind:
// root is bound by none, and so checks in a child process that has given
// up root for nobody's account.
std::string checkedUnreadable(const std::string& folder) {
  // The result is formatted as "file: reason" from missingFile and unreadable. It is "" when
  // nothing was unreadable.
  const auto unreadable = [&folder] {
    const GameFolderCheck check = checkGameFolder(folder, kTestEdition);
    return check.unreadable.empty() ? std::string() : check.missingFile + ": " + check.unreadable;
  };
  // A user other than root is already bound by permissions, so the check runs in this process.
  if (::geteuid() != 0) return unreadable();
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string reason = "setuid failed";
    // The group is dropped first, because once the user id is no longer root, setgid would be
    // refused. If either call fails, the parent gets the text "setuid failed".
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) reason = unreadable();
    // The child exits with 0 only when the whole reason reached the pipe.
    const ssize_t written = ::write(pipe[1], reason.data(), reason.size());
    ::_exit(written == static_cast<ssize_t>(reason.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string reason;
  char buffer[256];
  // The read loop ends at end of file. That comes once the child exits, because the parent has
  // already closed its own write end.
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  // waitpid reaps the child, so no zombie is left behind.
  int status = 0;
  ::waitpid(child, &status, 0);
  return reason;
}

// A folder the system will not look into is no missing game: the check says
// why, in the system's words.
TEST(CheckGameFolder, AFolderThatCannotBeLookedIntoGivesTheSystemsReason) {
  kit::TempFolder root;
  for (const std::string& file : kGame) root.write("game/" + file, contentOf(file));
  ::chmod(root.path().c_str(), 0755);

  // The link names itself, so opening it fails with ELOOP rather than "no such file".
  const std::string loop = root.link("loop", "loop");
  const GameFolderCheck looped = checkGameFolder(loop, kTestEdition);
  EXPECT_EQ(looped.status, 0);
  EXPECT_EQ(looped.missingFile, "fixed.pal");
  // unreadable holds the system's message for ELOOP, while missingFile still names the first
  // required file.
  EXPECT_EQ(looped.unreadable, std::generic_category().message(ELOOP));

  const std::string game = root.file("game");
  // With mode 0 the folder cannot be listed or entered. checkedUnreadable makes sure root is bound
  // by this too.
  ASSERT_EQ(::chmod(game.c_str(), 0), 0);
  EXPECT_EQ(checkedUnreadable(game), "fixed.pal: " + std::generic_category().message(EACCES));
  ::chmod(game.c_str(), 0755);
  // With 0755 restored, the same folder reads fully, which shows the earlier reason came from the
  // mode alone.
  EXPECT_EQ(checkedUnreadable(game), "");

  // Not there at all: only missing.
  EXPECT_EQ(checkGameFolder(root.file("nowhere"), kTestEdition).unreadable, "");
}

// A required file that is there but may not be read is no game file: the
// check names it with the system's reason, and has no status of a game.
TEST(CheckGameFolder, ARequiredFileThatMayNotBeReadGivesTheSystemsReason) {
  kit::TempFolder root;
  ::chmod(root.path().c_str(), 0755);
  // In folder game<i>, only kGame[i] is made unreadable. The other three files stay readable.
  for (std::size_t i = 0; i < kGame.size(); ++i) {
    const std::string folder = "game" + std::to_string(i);
    for (const std::string& file : kGame) root.write(folder + "/" + file, contentOf(file));
    ASSERT_EQ(::chmod(root.file(folder + "/" + kGame[i]).c_str(), 0), 0);
    // The expected name relies on kGame starting with the required files in the order of
    // requiredGameFiles. Any index past them, here halvex.exe, expects "".
    const std::vector<std::string> required(requiredGameFiles.begin(), requiredGameFiles.end());
    // halvex.exe need not be there, nor be readable.
    const std::string expected =
        i < required.size() ? required[i] + ": " + std::generic_category().message(EACCES) : "";
    EXPECT_EQ(checkedUnreadable(root.file(folder)), expected) << kGame[i];
  }
}

// The sizes are 0, one below, at and one above 65,536, and 1,000,000, to catch faults at the
// boundaries of a block.
TEST(Sha256FileHex, DigestsAgreeWithSha256sumAcrossBlockEdges) {
  kit::TempFolder folder;
  for (const std::size_t size : {0u, 65'535u, 65'536u, 65'537u, 1'000'000u}) {
    SCOPED_TRACE(size);
    const std::string path = folder.write("datei" + std::to_string(size), kit::randomBytes(size, size + 7));
    // sha256sum prints the 64 hex digits of the digest first, followed by the file name.
    const kit::ProgramResult sum = kit::runProgram("/usr/bin/sha256sum", {path}, folder.path());
    ASSERT_EQ(sum.exitCode, 0) << sum.standardError;
    EXPECT_EQ(sha256FileHex(path), sum.standardOutput.substr(0, 64));
  }
}

// A missing file, a folder and a FIFO all give "" rather than a digest.
TEST(Sha256FileHex, NothingToReadGivesNoDigest) {
  kit::TempFolder folder;
  EXPECT_EQ(sha256FileHex(folder.file("fehlt.exe")), "");
  EXPECT_EQ(sha256FileHex(folder.makeFolder("ordner.exe")), "");
  EXPECT_EQ(sha256FileHex(folder.fifo("rohr.exe")), "");
}

TEST(Sha256FileHex, AFailedReadGivesNoDigestWhereverItFails) {
  kit::TempFolder folder;
  // 200,000 bytes in pieces of 65,536 take three full reads (196,608 bytes) and a fourth of 3,392.
  // So read 4 is the last one that returns data.
  const std::vector<std::uint8_t> bytes = kit::randomBytes(200'000, 3);
  const std::string path = folder.write("halvex.exe", bytes);

  struct ReaderCase {
    const char* name;
    int failingRead;    // 1-based; 0 for none
    std::size_t piece;  // the most one read gives
    std::string expected;
  };
  const std::vector<ReaderCase> cases = {
      {"first read fails", 1, 65'536, ""},
      {"read after the first block fails", 2, 65'536, ""},
      {"last read before the end fails", 4, 65'536, ""},
      {"short reads", 0, 1'000, digestOf(bytes)},
  };
  for (const ReaderCase& test : cases) {
    SCOPED_TRACE(test.name);
    int reads = 0;
    const krv::platform::BlockReader reader =
        [&](const krv::platform::FileHandle& file, std::span<std::uint8_t> block) -> std::optional<std::size_t> {
      if (++reads == test.failingRead) return std::nullopt;
      // With pieces of 1,000, every read is short. The full digest is still expected, so
      // sha256FileHex keeps reading until the end instead of assuming full blocks.
      return krv::platform::readBlock(file, block.first(std::min(block.size(), test.piece)));
    };
    EXPECT_EQ(sha256FileHex(path, reader), test.expected);
    if (test.failingRead != 0) {
      // Reading stops at the first failed read: no further calls follow it.
      EXPECT_EQ(reads, test.failingRead);
    }
  }
}

TEST(GameFolderCheck, TheKitGameFoundThroughTheStoreRecordAndChecked) {
  kit::TempFolder folder;
  const std::string prefix = folder.file("wine");
  // The store's record goes under Wow6432Node and gives the game as C:\Spiele\Halvex. The game is
  // then written at the matching place below drive C.
  const std::string driveC = kit::writeWinePrefix(
      prefix, kit::wineRegistryFile({{"Software\\Wow6432Node\\" + std::string(kStoreGameKey),
                                      {kit::wineString(std::string(kStoreGameValue), "C:\\Spiele\\Halvex")}}}));
  const std::string game = driveC + "/Spiele/Halvex";
  kit::writeDemoGame(game);
  kit::writeGameExe(game);

  kit::ScopedEnv env;
  env.set("WINEPREFIX", prefix);
  // findStoreGamePath takes the prefix from WINEPREFIX. ScopedEnv undoes the setting when the test
  // ends.
  const std::string found = findStoreGamePath();
  // Comparing with the canonical path keeps the test independent of links in the temporary
  // folder's path.
  EXPECT_EQ(found, krv::platform::canonicalPath(game));

  const std::string exeDigest = digestOf(kit::gameExeBytes());
  const std::string engDigest = digestOf(readFile(game + "/halvex/levels/global/global/global.eng"));
  // With no edition given, the kit game gives status 2, but both digests are still reported.
  const GameFolderCheck unknown = checkGameFolder(found);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.exeSha256, exeDigest);
  EXPECT_EQ(unknown.engSha256, engDigest);

  // An edition built from the kit's own digests gives status 1 and carries its label through to
  // editionLabel.
  const GameFolderCheck known = checkGameFolder(found, {"Kit-Ausgabe", exeDigest, engDigest});
  EXPECT_EQ(known.status, 1);
  EXPECT_EQ(known.editionLabel, "Kit-Ausgabe");
}

}  // namespace
}  // namespace halvex
