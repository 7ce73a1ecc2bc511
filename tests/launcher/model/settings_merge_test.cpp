/*
 * Tests mergeSettingsText, which takes the old text of halvex.ini and the Settings to save, and
 * returns the new text plus a flag for values that could not be read. The merge must keep lines it
 * does not own in their places and order. It replaces its own keys wherever they stand, adds the
 * missing ones, and ends added lines the way the file's lines end. Each result is read back with
 * parseSettingsText and must equal the saved settings.
 */
#include "launcher/model/settings_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_text.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/launcher_files.h"

namespace halvex::launcher {
namespace {

// The settings Save writes: the music at 40, the rest at the defaults.
Settings savedSettings() {
  Settings settings;
  // Only the music differs from the defaults, so lautstaerke_musik=40 proves the old value was
  // written over.
  settings.options.musicVolume = 40;
  return settings;
}

// Each of the lines, in this order, somewhere in the text.
void expectInOrder(const std::string& text, const std::vector<std::string>& lines) {
  // Each search starts where the last match ended, so the lines must appear in this order without
  // overlapping; ASSERT ends the helper at the first missing line.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = text.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing after " << at << ": " << line << "\n" << text;
    at = found + line.size();
  }
}

TEST(SettingsMerge, KeepsEveryLineItDoesNotOwn) {
  struct Case {
    const char* what;
    std::string oldText;
    std::vector<std::string> inOrder;  // lines of the merged text, in order
    std::vector<std::string> absent;
    bool replacedUnreadable = false;
  };
  // The cases cover a player's key among the writer's, damaged lines and a line with an embedded
  // NUL in an LF file, an unreadable value, a header with a trailing comment, and one key in two
  // sections with the last line unterminated.
  const Case cases[] = {
      {"a key of the player's own in a section of the launcher's",
       kit::writeIniFile({kit::iniEntry("ton", "lautstaerke_effekte", "100"), kit::iniEntry("ton", "meine_notiz", "keep"),
                          kit::iniEntry("ton", "lautstaerke_musik", "100")}),
       {"[ton]\r\n", "lautstaerke_effekte=100\r\n", "meine_notiz=keep\r\n", "lautstaerke_musik=40\r\n",
        "lautstaerke_sprache=100\r\n", "[optionen]\r\n", "helligkeit=50\r\n"},
       {"lautstaerke_musik=100"}},
      {"damaged lines, comments and a section of the player's own, line ends as they were",
       kit::writeIniFile({kit::iniRaw("; meine Einstellungen"), kit::iniEntry("eigenes", "farbe", "blau"),
                          kit::iniRaw("ohne Gleichheitszeichen"), kit::iniRaw("[ton"),
                          kit::iniEntry("ton", "Lautstaerke_Musik ", " 7"), kit::iniRaw(std::string("nul\0=x", 6))},
                         {.lineEnd = "\n"}),
       {"; meine Einstellungen\n[eigenes]\nfarbe=blau\nohne Gleichheitszeichen\n[ton\n[ton]\n",
        "lautstaerke_musik=40\n", std::string("nul\0=x\n", 7), "lautstaerke_effekte=100\n"},
       {"Lautstaerke_Musik"}},
      {"a value the reader cannot read",
       kit::writeIniFile({kit::iniEntry("optionen", "helligkeit", "hell"), kit::iniEntry("ton", "lautstaerke_musik", "40")}),
       {"[optionen]\r\nhelligkeit=50\r\n", "[ton]\r\nlautstaerke_musik=40\r\n"},
       {"hell\r"},
       true},
      {"a header with a comment after its bracket, as the reader takes it",
       kit::writeIniFile({kit::iniRaw("[ton] ; mein Ton"), kit::iniRaw("lautstaerke_musik=5")}),
       {"[ton] ; mein Ton\r\n", "lautstaerke_musik=40\r\n", "lautstaerke_effekte=100\r\n"},
       {"[ton]\r\n"}},
      {"a key twice, in another section, the last line without its end",
       kit::writeIniFile({kit::iniEntry("anzeige", "lautstaerke_musik", "10"), kit::iniEntry("ton", "lautstaerke_musik", "20")},
                         {.endLastLine = false}),
       {"[anzeige]\r\nlautstaerke_musik=40\r\n", "fenster_faktor=0\r\n", "[ton]\r\nlautstaerke_musik=40\r\n",
        "lautstaerke_effekte=100\r\n", "[optionen]\r\n"},
       {"musik=10", "musik=20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Example from the third case: helligkeit=hell cannot be read, so its line becomes the default
    // helligkeit=50 and replacedUnreadable is true.
    const MergedSettingsText merged = mergeSettingsText(c.oldText, savedSettings());
    expectInOrder(merged.text, c.inOrder);
    // The absent lines show that no old value of an owned key survives, even under another case or
    // with spaces around it.
    for (const std::string& line : c.absent) EXPECT_EQ(merged.text.find(line), std::string::npos) << line;
    EXPECT_EQ(merged.replacedUnreadable, c.replacedUnreadable);
    // Read back, the text holds the saved settings whatever else it holds.
    const Settings read = parseSettingsText(merged.text, nullptr);
    // Compared through writeSettingsText, so any field that reads back differently shows as a
    // difference in text.
    EXPECT_EQ(writeSettingsText(read), writeSettingsText(savedSettings()));
  }
}

// An LF file once came back with most of its lines in CR LF: every line
// the launcher adds ends as the file's lines end, CR LF only in a file
// that uses it or in a new one.
TEST(SettingsMerge, LinesItAddsEndAsTheFilesLinesEnd) {
  // Three short lines: the merge adds the writer's other keys and sections to them.
  const std::vector<kit::IniLine> lines = {kit::iniRaw("; meine"), kit::iniEntry("ton", "lautstaerke_musik", "7"),
                                           kit::iniEntry("anzeige", "vollbild", "ja")};
  struct Case {
    const char* what;
    std::string oldText;
    bool crlf;
  };
  const Case cases[] = {
      {"LF", kit::writeIniFile(lines, {.lineEnd = "\n"}), false},
      {"LF, the last line without its end", kit::writeIniFile(lines, {.lineEnd = "\n", .endLastLine = false}), false},
      {"CR LF", kit::writeIniFile(lines), true},
      {"CR LF, the last line without its end", kit::writeIniFile(lines, {.endLastLine = false}), true},
      {"a new file", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = mergeSettingsText(c.oldText, savedSettings()).text;
    // A CR LF file ends every line with CR LF, so it has as many CRs as LFs; an LF file must have
    // none.
    const auto lineFeeds = std::count(text.begin(), text.end(), '\n');
    const auto returns = std::count(text.begin(), text.end(), '\r');
    EXPECT_EQ(returns, c.crlf ? lineFeeds : 0) << text;
    // The old text had three lines, so more than 20 line feeds means the writer's keys were added.
    EXPECT_GT(lineFeeds, 20);  // the writer's keys were added
    // The result ends with a line end even when the old last line had none.
    EXPECT_EQ(text.back(), '\n');
  }
}

TEST(SettingsMerge, AWholeFileOfTheWritersKeysBecomesTheWritersText) {
  // An empty file, the writer's own text of the defaults, and the kit's file of values off the
  // defaults.
  for (const std::string& oldText : {std::string(), writeSettingsText(Settings()), kit::offDefaultSettingsIni()}) {
    const MergedSettingsText merged = mergeSettingsText(oldText, savedSettings());
    EXPECT_FALSE(merged.replacedUnreadable);
    // For the off-default file only the read-back is checked; for the other two, the merged text
    // must be exactly what the writer would write.
    if (oldText != kit::offDefaultSettingsIni()) {
      EXPECT_EQ(merged.text, writeSettingsText(savedSettings()));
    }
    EXPECT_EQ(writeSettingsText(parseSettingsText(merged.text, nullptr)), writeSettingsText(savedSettings()));
  }
}

}  // namespace
}  // namespace halvex::launcher
