/*
 * Tests an INI-style profile reader and writer: findProfileValue looks up a key in a named section
 * of text, applyProfileEntries sets or deletes keys in that section while keeping every other line
 * as it was, and readProfileText and writeProfileEntries do the same on a file. The reading and
 * writing rules are checked against each other, so a value written reads back unchanged and a
 * value read writes back as the same text. The last test lowers the file-size limit so a write
 * fails part way, and checks that the old file stays and no temporary file is left.
 */
#include "platform/profile_file.h"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/kit/temp_folder.h"

namespace krv::platform {
namespace {

// Reads in binary mode so that CR LF, LF and a lone CR are compared exactly as they stand in the
// file.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ProfileFile, ReadsValues) {
  struct Case {
    std::string text;
    std::string key;
    std::optional<std::string> value;
  };
  // Section and key names match in any case and with blanks around them; a value loses its outer
  // blanks, and a value wrapped in quotes loses only the outer pair, while a lone or unclosed
  // quote stays. The first matching key wins, only the first section of that name is searched,
  // lines starting with ';' or '#' and a key without '=' give nothing, and a header may carry a
  // comment after its bracket.
  const Case cases[] = {
      {"[launcher]\r\ngame=C:\\Spiele\\\r\n", "game", "C:\\Spiele\\"},
      {"[LAUNCHER]\nGAME=x\n", "game", "x"},
      {"  [ launcher ]  \n  game \t=  a  b \t\n", "game", "a  b"},
      {"[launcher]\ngame=\"  a \"\n", "game", "  a "},
      {"[launcher]\ngame=\"\"a\"\"\n", "game", "\"a\""},
      {"[launcher]\ngame=\"\n", "game", "\""},
      {"[launcher]\ngame=\"a\n", "game", "\"a"},
      {"[launcher]\nextra=-a=b\n", "extra", "-a=b"},
      {"[launcher]\ngame=\n", "game", ""},
      {"[launcher]\ngame=a\ngame=b\n", "game", "a"},
      {"[launcher]\r\ngame=last", "game", "last"},
      {"\xEF\xBB\xBF[launcher]\ngame=1\n", "game", "1"},
      {"[launcher]\ngame=1\n[launcher]\ngame=2\nroom=r\n", "room", std::nullopt},
      {"[other]\ngame=1\n[launcher]\nroom=r\n", "game", std::nullopt},
      {"game=1\n[launcher]\n", "game", std::nullopt},
      {"[launcher]\n;game=1\n# game=2\ngame\n", "game", std::nullopt},
      {"", "game", std::nullopt},
      // A CR alone ends a line, as CR LF and LF do.
      {"[launcher]\rgame=a\rroom=r\r", "game", "a"},
      {"[launcher]\ngame=a\rb\n", "game", "a"},
      {"[launcher]\r\r\ngame=a \r\r\n", "game", "a"},
      // A bracket left open makes no header: the real one below counts.
      {"[launcher\ngame=wrong\n[launcher]\ngame=right\n", "game", "right"},
      {"[launcher]\n[other\ngame=in launcher\n", "game", "in launcher"},
      {"[launcher\ngame=wrong\n", "game", std::nullopt},
      {"[launcher] ; note\ngame=a\n", "game", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(findProfileValue(c.text, "launcher", c.key), c.value) << c.text;
}

// A value read and written back gives the file as it was, whatever ends
// its lines.
TEST(ProfileFile, AValueReadIsWrittenBackAsItWas) {
  // Each text mixes line ends and has more lines after the value, so writing back the value just
  // read must keep every byte, including a bare CR that ends a line.
  const std::string texts[] = {
      "[launcher]\ngame=a\rb\n; mine\r\n",
      "[launcher]\rgame=\"x \"\rroom=r",
      "[launcher]\r\ngame=a\r\r\n[other]\rgame=o\r",
  };
  for (const std::string& text : texts) {
    const std::optional<std::string> value = findProfileValue(text, "launcher", "game");
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(applyProfileEntries(text, "launcher", {{"game", *value}}), text);
  }
}

TEST(ProfileFile, WritesValuesAndKeepsTheOtherLines) {
  struct Case {
    std::string text;
    std::vector<ProfileEntry> entries;
    std::string expected;
  };
  // A key's line is rewritten as key=value with the key as given and the line's own ending kept; a
  // missing section is appended, the file's last line gets an ending first, and an empty text uses
  // LF.
  const Case cases[] = {
      {"", {{"game", "a"}, {"room", ""}}, "[launcher]\ngame=a\nroom=\n"},
      {"; mine\r\n[Launcher]\r\nGame=old\r\nroom=r\r\n",
       {{"game", "new"}},
       "; mine\r\n[Launcher]\r\ngame=new\r\nroom=r\r\n"},
      // A new key goes after the section's last line that is not blank.
      {"[launcher]\ngame=a\n; note\n\n[other]\nx=1\n",
       {{"room", "r"}},
       "[launcher]\ngame=a\n; note\nroom=r\n\n[other]\nx=1\n"},
      // Deleting removes every line of the key, in that section only.
      {"[launcher]\nshot=a\ngame=g\n SHOT = b\n[other]\nshot=c\n",
       {{"shot", std::nullopt}, {"gone", std::nullopt}},
       "[launcher]\ngame=g\n[other]\nshot=c\n"},
      {"[other]\nx=1", {{"game", "g"}}, "[other]\nx=1\n[launcher]\ngame=g\n"},
      {"[other]\nx=1\n", {{"game", std::nullopt}}, "[other]\nx=1\n"},
      {"\xEF\xBB\xBF[launcher]\r\ngame=a", {{"game", "b"}}, "\xEF\xBB\xBF[launcher]\r\ngame=b\r\n"},
      // Line breaks become blanks; ends that reading would take off are quoted.
      {"[launcher]\n", {{"room", "a\r\nb\nc\rd"}}, "[launcher]\nroom=a b c d\n"},
      {"[launcher]\n", {{"game", "x\n[other]\nmute=1"}}, "[launcher]\ngame=x [other] mute=1\n"},
      {"[launcher]\n", {{"a", " x"}, {"b", "y\t"}, {"c", "\"z\""}, {"d", "q\""}, {"e", "\n"}},
       "[launcher]\na=\" x\"\nb=\"y\t\"\nc=\"\"z\"\"\nd=\"q\"\"\ne=\" \"\n"},
      // A line with an open bracket is kept as it is, and no section.
      {"[launcher\ngame=x\n[launcher]\ngame=y\n", {{"game", "z"}}, "[launcher\ngame=x\n[launcher]\ngame=z\n"},
      {"[launcher\ngame=x\n", {{"game", "z"}}, "[launcher\ngame=x\n[launcher]\ngame=z\n"},
      {"[launcher]\ngame=x\n[other\n", {{"room", "r"}}, "[launcher]\ngame=x\n[other\nroom=r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(applyProfileEntries(c.text, "launcher", c.entries), c.expected) << c.text;
}

TEST(ProfileFile, AwkwardValuesReadBackUnchanged) {
  // Values that reading would otherwise trim, unquote, split at '=' or take for a comment or
  // header, plus non-ASCII text and a 1500-character value; the file also holds the same key in
  // another section, which must stay untouched.
  const std::string values[] = {
      "", " ", "  lead", "trail  ", "\t", "\"", "\"\"", "\"quoted\"", "a\"", "\"a", "a=b", "=", "[x]",
      "; not a comment", "C:\\Spiele\\", "Größe/Ü", std::string(1500, 'x'),
  };
  const std::string file = "; mine\r\n[launcher]\r\nvalue=old\r\n[other]\r\nvalue=other\r\n";
  for (const std::string& value : values) {
    const std::string text = applyProfileEntries(file, "launcher", {{"value", value}});
    EXPECT_EQ(findProfileValue(text, "launcher", "value"), value) << text;
    EXPECT_EQ(findProfileValue(text, "other", "value"), "other") << text;
  }
}

TEST(ProfileFile, FileIsCreatedAndRewritten) {
  const kit::TempFolder folder;
  // The path runs through a non-ASCII folder, made before any write; reading a file that is not
  // there yet gives empty text, not nullopt.
  const std::string path = folder.file("Größe/launcher.ini");
  folder.makeFolder("Größe");
  EXPECT_EQ(readProfileText(path), "");
  ASSERT_TRUE(writeProfileEntries(path, "launcher", {{"game", "a"}}));
  ASSERT_TRUE(writeProfileEntries(path, "launcher", {{"room", "b"}}));
  // The second write read the first write's file and added to it, so both keys are there, in LF
  // lines.
  EXPECT_EQ(fileText(path), "[launcher]\ngame=a\nroom=b\n");
  EXPECT_EQ(readProfileText(path), "[launcher]\ngame=a\nroom=b\n");
}

// The file-size limit makes the write of the temporary file fail part way.
class FileSizeLimit {
 public:
  // Keeps the old limit and SIGXFSZ handler, then lowers only the soft limit; with SIGXFSZ
  // ignored, a write past the limit fails with an error instead of ending the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the limit first and only then the handler, so no oversize write can meet the default
  // handler in between.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  // The limit and handler in force before, restored by the destructor.
  rlimit old_{};
  sighandler_t oldSignal_ = SIG_DFL;
};

TEST(ProfileFile, AFailedWriteKeepsTheOldFile) {
  const kit::TempFolder folder;
  const std::string old = "; mine\n[launcher]\ngame=old\n";
  const std::string path = folder.write("launcher.ini", old);
  {
    // Eight bytes are fewer than the new text, so writing the temporary file stops part way and
    // the old file must not be replaced.
    const FileSizeLimit limit(8);
    EXPECT_FALSE(writeProfileEntries(path, "launcher", {{"game", "a much longer value than before"}}));
  }
  EXPECT_EQ(fileText(path), old);
  // The folder must hold launcher.ini alone afterwards, so the failed write also removed its own
  // temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file stayed";

  // A file that is there but cannot be read is not replaced either.
  folder.makeFolder("folder.ini");
  // A directory at the path reads as nullopt, unlike a missing file, which reads as empty text;
  // writing there fails and leaves the directory as it was.
  EXPECT_EQ(readProfileText(folder.file("folder.ini")), std::nullopt);
  EXPECT_FALSE(writeProfileEntries(folder.file("folder.ini"), "launcher", {{"game", "a"}}));
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("folder.ini")));
  // Writing into a folder that does not exist fails as well.
  EXPECT_FALSE(writeProfileEntries(folder.file("missing/launcher.ini"), "launcher", {{"game", "a"}}));
}

}  // namespace
}  // namespace krv::platform
