#include "common/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "common/mapped_file.h"
#include "platform/file_system.h"
#include "tests/kit/hang_guard.h"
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

  EXPECT_EQ(fileStemOf("sprites/medfont.spr"), "medfont");
  EXPECT_EQ(fileStemOf("chars\\vemur\\vemur.chr"), "vemur");
  EXPECT_EQ(fileStemOf("a.b/font.x.spr"), "font.x");
  EXPECT_EQ(fileStemOf("a.b/font"), "font");
  EXPECT_EQ(fileStemOf("font"), "font");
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

// A FIFO or a device named like a data file once made korvel wait for ever
// (before its window existed). Every read path refuses anything but a
// regular file at once, with the usual message.
TEST(Files, NothingButARegularFileIsRead) {
  kit::TempFolder folder;
  const std::string odd[] = {
      folder.fifo("halvex/levels/MENU.RAW"),               // no writer: opening would wait
      folder.link("halvex/levels/halle.pak", "/dev/zero"),  // a device: reading never ends
      folder.link("halvex/sound/musik.wav", "/dev/null"),
      folder.makeFolder("halvex/sprites/font.spr"),
  };
  // With a writer the FIFO opens at once, but a read would wait for data.
  const std::string fed = folder.fifo("halvex/levels/rep1.pak");
  const int writer = ::open(fed.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);

  const kit::HangGuard guard(20);
  for (const std::string& path : {odd[0], odd[1], odd[2], odd[3], fed}) {
    EXPECT_FALSE(fileExists(path)) << path;
    EXPECT_EQ(errorOf([&] { readFile(path); }), "Datei nicht lesbar: " + path);
    EXPECT_EQ(errorOf([&] { MappedFile mapped(path); }), "Datei nicht lesbar: " + path);
  }
  // Found without regard to case like any data name, and refused the same.
  const std::string asWritten = folder.path() + "/halvex/levels/menu.raw";
  EXPECT_EQ(errorOf([&] { readFile(asWritten); }), "Datei nicht lesbar: " + asWritten);
  ::close(writer);
}

// A sparse file costs no disk space but, read whole, all its memory (a
// 6 GiB menu.raw took 6.3 GB). readFile refuses it before allocating.
TEST(Files, ReadFileRefusesFilesAboveOneGibibyte) {
  kit::TempFolder folder;
  for (const std::uint64_t size : {kReadFileLimit + 1, std::uint64_t{6} << 30, std::uint64_t{1} << 40}) {
    const std::string path = folder.sparse("halvex/levels/menu.raw", size);
    EXPECT_EQ(errorOf([&] { readFile(path); }), "Datei zu groß: " + path) << size;
  }
  EXPECT_EQ(kReadFileLimit, std::uint64_t{1} << 30);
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

// A '\\' is a character of names on this system too: a folder named with
// one (a home folder such as "/home/a\\b") is read and written into as it
// is, and the names below it still resolve without case and with '\\'.
TEST(Files, NamesWithABackslashAreTakenAsTheyAre) {
  kit::TempFolder folder;
  const std::string home = folder.makeFolder("a\\b");
  folder.write("a\\b/Halvex.ini", "alt");
  EXPECT_EQ(readFile(home + "/halvex.ini"), bytesOf("alt"));
  writeFile(home + "/neu.ini", bytesOf("neu"));
  EXPECT_EQ(readFile(folder.path() + "/a\\b/neu.ini"), bytesOf("neu"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/a"));
  folder.write("a\\b/spiel/halvex/levels/menu.raw", "bild");
  EXPECT_EQ(readFile(home + "/Spiel\\HALVEX\\levels\\menu.raw"), bytesOf("bild"));
  EXPECT_TRUE(fileExists(home + "/spiel/halvex/LEVELS/menu.raw"));
  folder.write("x\\y.txt", "datei");
  EXPECT_EQ(readFile(folder.path() + "/x\\y.txt"), bytesOf("datei"));
}

// A home folder "/home/a\\b" beside a folder "/home/a/b" holding files of
// its own: the path with '/' for its '\\' was once tried first, so those
// files were read and written in place of the home folder's. A folder that
// exists as it is written is never traded for another; only the names below
// it are matched without case and with either separator.
TEST(Files, AFolderWithABackslashIsNeverTradedForAnother) {
  struct Case {
    const char* below;    // below the home folder
    const char* own;      // made below the home folder first; "" for nothing
    const char* found;    // what the path names, below the home folder; "" when missing
  };
  const Case cases[] = {
      {".local/share/korvel/launcher.ini", ".local/share/korvel/launcher.ini", ".local/share/korvel/launcher.ini"},
      {".local/share/korvel/launcher.ini", ".local/share/korvel/", ""},
      {".local/share/korvel/launcher.ini", "", ""},
      {".local\\share\\KORVEL\\Launcher.ini", ".local/share/korvel/launcher.ini", ".local/share/korvel/launcher.ini"},
      {"Spiel\\HALVEX\\levels\\menu.raw", "spiel/halvex/levels/menu.raw", "spiel/halvex/levels/menu.raw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below);
    kit::TempFolder folder;
    const std::string home = folder.makeFolder("home/a\\b");
    folder.write("home/a/b/.local/share/korvel/launcher.ini", "fremd");
    folder.write("home/a/b/Spiel/HALVEX/levels/menu.raw", "fremd");
    const std::string own = c.own;
    if (own.ends_with("/")) folder.makeFolder("home/a\\b/" + own);
    if (!own.empty() && !own.ends_with("/")) folder.write("home/a\\b/" + own, "eigen");
    const std::string path = home + "/" + c.below;
    const std::string found = c.found;
    EXPECT_EQ(krv::platform::resolvePath(path), found.empty() ? path : home + "/" + found);
    EXPECT_EQ(fileExists(path), !found.empty());
    if (!found.empty()) {
      EXPECT_EQ(readFile(path), bytesOf("eigen"));
    }
  }
  // Written anew below the home folder, never into the other one.
  kit::TempFolder folder;
  const std::string home = folder.makeFolder("home/a\\b/.local/share/korvel");
  const std::string other = folder.write("home/a/b/.local/share/korvel/halvex.ini", "fremd");
  writeFile(home + "/halvex.ini", bytesOf("neu"));
  EXPECT_EQ(readFile(home + "/halvex.ini"), bytesOf("neu"));
  EXPECT_EQ(readFile(other), bytesOf("fremd"));

  // A folder a file is written into is made under the name given, not found
  // as another one that differs in case or in '\\' for '/'.
  for (const std::string given : {"Spielstände", "x\\y"}) {
    SCOPED_TRACE(given);
    const std::string elsewhere = folder.write(given == "x\\y" ? "x/y/save01.sav" : "spielstände/save01.sav", "fremd");
    const std::string path = folder.file(given + "/save01.sav");
    createFileFolder(path);
    writeFile(path, bytesOf("neu"));
    EXPECT_EQ(krv::platform::pathKind(folder.file(given)), krv::platform::PathKind::Folder);
    EXPECT_EQ(readFile(path), bytesOf("neu"));
    EXPECT_EQ(readFile(elsewhere), bytesOf("fremd"));
  }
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

// The temporary file was once "<target>.<pid>.tmp", opened without
// O_EXCL: a link planted under that name redirected the bytes, and writers
// of one target in one process shared it.
TEST(Files, WriteFileUsesATemporaryFileOfItsOwn) {
  kit::TempFolder folder;
  const std::string path = folder.write("halvex.ini", "alt");
  const std::string outside = folder.write("anderswo/geheim.txt", "geheim");
  folder.link("halvex.ini." + std::to_string(::getpid()) + ".tmp", outside);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  writeFile(path, bytesOf("neu"));
  EXPECT_EQ(readFile(path), bytesOf("neu"));
  EXPECT_EQ(readFile(outside), bytesOf("geheim"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's bits, not the temporary file's 0600

  // A file made anew gets the bits of any new file: 0666 less the mask.
  const mode_t savedMask = ::umask(027);
  const std::string fresh = folder.file("save01.sav");
  writeFile(fresh, bytesOf("x"));
  ::umask(savedMask);
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Four writers of one target and a reader: every write succeeds, and the
  // reader only ever sees one whole content.
  constexpr int kWriters = 4;
  constexpr int kWrites = 50;
  constexpr std::size_t kSize = 64 * 1024;
  std::atomic<int> failed{0};
  std::atomic<int> torn{0};
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      const ByteBuffer seen = readFile(path);
      torn += seen.size() > 3 && (seen.size() != kSize || static_cast<std::size_t>(std::count(seen.begin(), seen.end(), seen[0])) != kSize);
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int i = 0; i < kWrites; ++i) {
        try {
          writeFile(path, ByteBuffer(kSize, static_cast<std::uint8_t>(w * kWrites + i)));
        } catch (const std::exception&) {
          ++failed;
        }
      }
    });
  }
  for (std::thread& t : writers) t.join();
  done = true;
  reader.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0);

  // Nothing left behind but the targets, the planted link and its target.
  const std::vector<std::string> expected = {"anderswo", "halvex.ini", "halvex.ini." + std::to_string(::getpid()) + ".tmp",
                                             "save01.sav"};
  EXPECT_EQ(kit::namesInFolder(folder.path()), expected);
}

TEST(Files, UnwritableFolderIsReported) {
  kit::TempFolder folder;
  const std::string blocker = folder.write("datei", "kein Ordner");
  const std::string path = blocker + "/save01.sav";
  EXPECT_EQ(errorOf([&] { writeFile(path, bytesOf("x")); }), "Datei nicht schreibbar: " + path);
  EXPECT_EQ(readFile(blocker), bytesOf("kein Ordner"));

  // A folder in the target's place: the rename fails, the temporary file
  // written beside it goes again.
  kit::TempFolder other;
  const std::string target = other.makeFolder("save01.sav");
  other.write("save01.sav/inhalt", "x");
  EXPECT_EQ(errorOf([&] { writeFile(target, bytesOf("x")); }), "Datei nicht schreibbar: " + target);
  expectOnlyTarget(other);
}

// A settings file kept among the user's dotfiles and linked into korvel's
// folder: a rewrite once put a regular file in the link's place, and the
// user's file kept the old values. The file the link names is replaced,
// its temporary file beside it, and the link stays.
TEST(Files, WriteFileWritesThroughALink) {
  struct Case {
    const char* what;
    std::string link;     // what korvel/halvex.ini holds
    std::string between;  // korvel/zwischen, a second link, when not empty
    std::string written;  // the file replaced
  };
  const Case cases[] = {
      {"relative", "../dotfiles/einstellungen.ini", "", "dotfiles/einstellungen.ini"},
      {"absolute ('@' stands for the case's folder)", "@/dotfiles/einstellungen.ini", "",
       "dotfiles/einstellungen.ini"},
      {"through a second link", "zwischen", "../dotfiles/einstellungen.ini", "dotfiles/einstellungen.ini"},
      {"dangling: the file it names is made", "../dotfiles/neu.ini", "", "dotfiles/neu.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::TempFolder folder;
    const std::string user = folder.write("dotfiles/einstellungen.ini", "alt");
    ASSERT_EQ(::chmod(user.c_str(), 0640), 0);
    std::string text = c.link;
    if (text.starts_with("@")) text = folder.path() + text.substr(1);
    const std::string link = folder.link("korvel/halvex.ini", text);
    if (!c.between.empty()) folder.link("korvel/zwischen", c.between);

    writeFile(link, bytesOf("neu"));
    EXPECT_EQ(readFile(folder.file(c.written)), bytesOf("neu"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), text);
    struct stat st {};
    ASSERT_EQ(::stat(folder.file(c.written).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.written == "dotfiles/einstellungen.ini" ? 0640u : krv::platform::newFileMode());
    // Nothing left beside the link or the file.
    std::vector<std::string> dotfiles = {"einstellungen.ini"};
    if (c.written != "dotfiles/einstellungen.ini") dotfiles.push_back("neu.ini");
    EXPECT_EQ(kit::namesInFolder(folder.file("dotfiles")), dotfiles);
    EXPECT_EQ(kit::namesInFolder(folder.file("korvel")).size(), c.between.empty() ? 1u : 2u);
  }

  // A link that leads to itself, or to anything but a file (a FIFO, a
  // folder), is refused; the link and what it names stay.
  kit::TempFolder folder;
  const std::string fifo = folder.fifo("rohr");
  folder.makeFolder("ordner");
  for (const std::string text : {"schleife.ini", "rohr", "ordner"}) {
    SCOPED_TRACE(text);
    const std::string link = folder.link("schleife.ini", text);
    EXPECT_EQ(errorOf([&] { writeFile(link, bytesOf("neu")); }), "Datei nicht schreibbar: " + link);
    EXPECT_EQ(std::filesystem::read_symlink(link), text);
    std::filesystem::remove(link);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("ordner")));
  EXPECT_EQ(kit::namesInFolder(folder.path()), (std::vector<std::string>{"ordner", "rohr"}));
}

// What rewrites killed on the way left: beside the file the link names, and
// beside the link (where a run that replaced links left it). A name of
// another file's form, or a near miss, stays.
TEST(Files, WriteLeftoversGoBesideTheLinkAndTheFileItNames) {
  kit::TempFolder folder;
  folder.write("dotfiles/einstellungen.ini", "meins");
  const std::string link = folder.link("korvel/halvex.ini", "../dotfiles/einstellungen.ini");
  const std::vector<std::string> leftovers = {"dotfiles/.korvel-tmp-einstellungen.ini.Ab12Cd",
                                              "korvel/.korvel-tmp-halvex.ini.x9Y8z7"};
  const std::vector<std::string> kept = {"dotfiles/.korvel-tmp-halvex.ini.Ab12Cd",
                                         "dotfiles/.korvel-tmp-einstellungen.ini.Ab12C",
                                         "korvel/.korvel-tmp-einstellungen.ini.Ab12Cd"};
  for (const std::string& name : leftovers) folder.write(name, "halb");
  for (const std::string& name : kept) folder.write(name, "meins");
  removeWriteLeftovers(link);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(readFile(folder.file(name)), bytesOf("meins")) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(Files, ToLowerChangesOnlyAsciiLetters) {
  EXPECT_EQ(toLower("Levels/MENU.Raw"), "levels/menu.raw");
  EXPECT_EQ(toLower("\xC4\xD6-Z@[`{"), "\xC4\xD6-z@[`{");
  EXPECT_EQ(toLower(""), "");
}

}  // namespace
}  // namespace halvex
