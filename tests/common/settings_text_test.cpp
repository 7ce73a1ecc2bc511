/*
 * Tests the settings text format in both directions. Writing is compared byte for byte with a
 * golden file of 30 CR LF lines, and its out-of-range values with that file edited one line at a
 * time. Reading runs a table of texts, each with the change it makes to the default record and the
 * exact messages it must give. Further tests cover messages appended to a filled list, the cap of
 * twenty kept messages with the rest counted, the quoting limit, line ends, sections, the
 * byte-order mark and a random write-then-read round trip.
 */
#include "common/settings_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/settings_printer.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/messages.h"
#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

using namespace std::string_literals;

// The defaults as a file, typed from the description of the file's 30 lines.
std::string goldenDefaults() { return kit::readText(KORVEL_SETTINGS_GOLDEN); }

// The golden text with one whole line replaced.
std::string goldenWith(const std::string& line, const std::string& replacement) {
  // The golden file's path comes from the build as the KORVEL_SETTINGS_GOLDEN definition.
  std::string text = goldenDefaults();
  // Searching for the line between a LF and its CR LF matches whole lines only, so "helligkeit=50"
  // cannot match inside a longer line; it also means the first line of the file cannot be
  // replaced.
  const size_t at = text.find("\n" + line + "\r\n");
  EXPECT_NE(at, std::string::npos) << line;
  // Replacing from just after the LF keeps the line's own line end; when the line is missing, the
  // failure is recorded and the unchanged text is returned, so the caller's comparison fails too.
  if (at != std::string::npos) text.replace(at + 1, line.size(), replacement);
  return text;
}

TEST(SettingsText, DefaultsWriteTheGoldenFile) {
  const std::string golden = goldenDefaults();
  // 30 lines, each ended by CR LF (a checkout must not change the line ends).
  size_t lineEnds = 0;
  // Every LF must follow a CR; the at > 0 check keeps a LF in the first byte from being indexed
  // before the start.
  for (size_t at = golden.find('\n'); at != std::string::npos; at = golden.find('\n', at + 1)) {
    ASSERT_TRUE(at > 0 && golden[at - 1] == '\r') << "bare LF at " << at;
    ++lineEnds;
  }
  ASSERT_EQ(lineEnds, 30u);
  // The last line must be closed as well, so the writer ends the file with CR LF.
  ASSERT_EQ(golden.back(), '\n');
  EXPECT_EQ(writeSettingsText(Settings()), golden);
}

// Writing never clamps or rejects: an enumeration outside its range writes the word its default
// writes, while numbers are written as stored, negatives and INT_MIN included.
TEST(SettingsText, ValuesOutOfRangeWriteTheFirstWordAndNumbersAsStored) {
  // Enumerations out of range write what the defaults write.
  const std::function<void(Settings&)> asDefaults[] = {
      [](Settings& s) { s.options.dialogMode = 3; },
      [](Settings& s) { s.options.dialogMode = -1; },
      [](Settings& s) { s.controls = 2; },
      [](Settings& s) { s.controls = INT_MIN; },
      [](Settings& s) { s.aspectRatio = 3; },
      [](Settings& s) { s.aspectRatio = -1; },
      [](Settings& s) { s.filter = 3; },
      [](Settings& s) { s.filter = INT_MAX; },
  };
  // Each change alone must leave the whole file equal to the golden defaults, so no other line may
  // depend on the changed value.
  for (const auto& change : asDefaults) {
    Settings settings;
    change(settings);
    EXPECT_EQ(writeSettingsText(settings), goldenDefaults());
  }

  struct Case {
    std::function<void(Settings&)> change;
    std::string line;
    std::string written;
  };
  const Case numbers[] = {
      {[](Settings& s) { s.options.brightness = -5; }, "helligkeit=50", "helligkeit=-5"},
      {[](Settings& s) { s.options.musicVolume = 250; }, "lautstaerke_musik=100", "lautstaerke_musik=250"},
      {[](Settings& s) { s.options.speechVolume = INT_MIN; }, "lautstaerke_sprache=100",
       "lautstaerke_sprache=-2147483648"},
      {[](Settings& s) { s.windowFactor = -1; }, "fenster_faktor=0", "fenster_faktor=-1"},
      {[](Settings& s) { s.width = -640, s.height = 0; }, "aufloesung=640x480", "aufloesung=-640x0"},
  };
  for (const Case& c : numbers) {
    Settings settings;
    c.change(settings);
    EXPECT_EQ(writeSettingsText(settings), goldenWith(c.line, c.written)) << c.written;
  }
}

// One reading case: the change turns a default record into the expected one, and the messages are
// the expected list in order.
struct ReadCase {
  std::string name;
  std::string text;
  std::function<void(Settings&)> change;  // turns the defaults into the expected record
  std::vector<std::string> messages;
};

// Used for texts that must leave every setting at its default.
void nothing(Settings&) {}

// One mebibyte of digits, far beyond 64 bits, checks that huge numbers saturate instead of failing
// and that long lines are read whole.
const std::string kMegabyteOfNines(1 << 20, '9');

std::vector<ReadCase> readCases() {
  using kit::iniEntry;
  using kit::iniRaw;
  // The texts mix CR LF, LF and an open last line; messages count lines from 1 and are phrased in
  // German, as the reader writes them.
  return {
      {"empty", "", nothing, {}},
      {"comments and sections only", "; Kommentar\r\n# auch\r\n[optionen]\r\n\r\n \t \r\n[ton]", nothing, {}},
      // A line that opens a bracket without closing it is no section line.
      {"a bracket left open",
       "[ton\r\nlautstaerke_musik=30\r\n [anzeige \r\n[ablauf=1\r\n[steuerung] ; Rest\r\n",
       [](Settings& s) { s.options.musicVolume = 30; },
       {"Zeile 1: kein '='", "Zeile 3: kein '='", "Zeile 4: unbekannter Schlüssel [ablauf"}},
      {"blanks and case of the key", "  Helligkeit = 30 \r\n", [](Settings& s) { s.options.brightness = 30; }, {}},
      {"tabs", "\tHELLIGKEIT\t=\t30\t", [](Settings& s) { s.options.brightness = 30; }, {}},
      {"clamped high", "helligkeit=250", [](Settings& s) { s.options.brightness = 100; }, {}},
      {"clamped low", "helligkeit=-7", [](Settings& s) { s.options.brightness = 0; }, {}},
      {"volumes and factor",
       "lautstaerke_effekte=55\nlautstaerke_musik=-1\nlautstaerke_sprache=7\nfenster_faktor=9",
       [](Settings& s) {
         // Volumes clamp to 0..100 as brightness does, and the window factor clamps to at most 8,
         // so 9 becomes 8.
         s.options.effectsVolume = 55;
         s.options.musicVolume = 0;
         s.options.speechVolume = 7;
         s.windowFactor = 8;
       },
       {}},
      {"percent sign", "helligkeit=30%", nothing, {"Zeile 1: Wert '30%' für helligkeit nicht lesbar"}},
      {"empty value", "helligkeit=", nothing, {"Zeile 1: Wert '' für helligkeit nicht lesbar"}},
      {"value holds '='", "helligkeit=3=4", nothing, {"Zeile 1: Wert '3=4' für helligkeit nicht lesbar"}},
      {"words in any case",
       "dialog=Sprache\nsteuerung=Modern\nskalierung=EINPASSEN\nraender=Schwarz\nfilter=Kanten\nseitenverhaeltnis=16:9",
       [](Settings& s) {
         // Keys and words are compared without regard to case, so "Modern" and "EINPASSEN" are
         // read like their lowercase forms.
         s.options.dialogMode = 1;
         s.controls = 1;
         s.integerScaling = false;
         s.blurredBorders = false;
         s.filter = 2;
         s.aspectRatio = 1;
       },
       {}},
      {"the other words",
       "dialog=text\nfilter=glatt\nseitenverhaeltnis=16:10\nskalierung=einpassen\nskalierung=Ganzzahlig\n"
       "raender=schwarz\nraender=unscharf\nsteuerung=modern\nsteuerung=klassisch\n",
       [](Settings& s) {
         // Later lines override earlier ones, so each pair that ends on the default word leaves
         // that field at its default.
         s.options.dialogMode = 0;
         s.filter = 1;
         s.aspectRatio = 2;
       },
       {}},
      {"unknown words",
       "dialog=Vielleicht\nDIALOG=beide\nfilter=\nseitenverhaeltnis=16/9\nskalierung=ja",
       nothing,
       {"Zeile 1: Wert 'Vielleicht' für dialog nicht lesbar", "Zeile 2: Wert 'beide' für dialog nicht lesbar",
        "Zeile 3: Wert '' für filter nicht lesbar", "Zeile 4: Wert '16/9' für seitenverhaeltnis nicht lesbar",
        "Zeile 5: Wert 'ja' für skalierung nicht lesbar"}},
      {"resolution", "aufloesung=1920x1080", [](Settings& s) { s.width = 1920, s.height = 1080; }, {}},
      {"resolution with blanks", "aufloesung = 1920 x 1080 ", [](Settings& s) { s.width = 1920, s.height = 1080; }, {}},
      {"resolution at its limits",
       "aufloesung=320x240\naufloesung=7680x4320",
       [](Settings& s) { s.width = 7680, s.height = 4320; },
       {}},
      {"resolution not readable",
       "aufloesung=1920X1080\naufloesung=100x100\naufloesung=1920x\naufloesung=7681x1080\naufloesung=1920x4321\n"
       "aufloesung=1920x1080x5\naufloesung=x1080\naufloesung=1920x239",
       nothing,
       {"Zeile 1: Wert '1920X1080' für aufloesung nicht lesbar", "Zeile 2: Wert '100x100' für aufloesung nicht lesbar",
        "Zeile 3: Wert '1920x' für aufloesung nicht lesbar", "Zeile 4: Wert '7681x1080' für aufloesung nicht lesbar",
        "Zeile 5: Wert '1920x4321' für aufloesung nicht lesbar",
        "Zeile 6: Wert '1920x1080x5' für aufloesung nicht lesbar", "Zeile 7: Wert 'x1080' für aufloesung nicht lesbar",
        "Zeile 8: Wert '1920x239' für aufloesung nicht lesbar"}},
      {"yes words",
       "vollbild=ON\nvollbild_exklusiv=1\nmenue_auto_schliessen=an\nlinkshaender_maus=Yes\noriginalmodus=true",
       [](Settings& s) {
         // "1", "ON", "an", "Yes" and "true" all read as yes, in any case.
         s.fullscreen = true;
         s.exclusiveFullscreen = true;
         s.options.menuAutoClose = true;
         s.options.leftHandedMouse = true;
         s.faithfulMode = true;
       },
       {}},
      {"no words",
       "energieanzeige_immer=aus\nwaffenwechsel_automatisch=No\nskipintro=0\nspeichern_ueberall=NEIN",
       [](Settings& s) {
         // The no words mirror the yes words and turn off fields that default to on.
         s.options.energyDisplayAlways = false;
         s.options.autoWeaponSwitch = false;
         s.skipIntro = false;
         s.saveAnywhere = false;
       },
       {}},
      {"yes/no not readable",
       "vollbild=1\nvollbild=vielleicht",
       [](Settings& s) { s.fullscreen = true; },
       {"Zeile 2: Wert 'vielleicht' für vollbild nicht lesbar"}},
      {"unknown keys",
       "foo=1\n=5\n FOO = 2",
       nothing,
       {"Zeile 1: unbekannter Schlüssel foo", "Zeile 2: unbekannter Schlüssel ", "Zeile 3: unbekannter Schlüssel foo"}},
      {"keys compare whole",
       "helligkeit2=10\nhell=10\nhelligkeit =10",
       [](Settings& s) { s.options.brightness = 10; },
       {"Zeile 1: unbekannter Schlüssel helligkeit2", "Zeile 2: unbekannter Schlüssel hell"}},
      {"intro is ignored", "intro=ja\nintro=\nintro=quatsch", nothing, {}},
      {"no '='", "helligkeit 30", nothing, {"Zeile 1: kein '='"}},
      {"byte-order mark before a comment",
       "\xEF\xBB\xBF; Kommentar\r\nhelligkeit=20\r\n",
       [](Settings& s) { s.options.brightness = 20; },
       {"Zeile 1: kein '='"}},
      {"byte-order mark before a key",
       "\xEF\xBB\xBFhelligkeit=20",
       nothing,
       {"Zeile 1: unbekannter Schlüssel \xEF\xBB\xBFhelligkeit"}},
      {"a key twice", "helligkeit=10\nhelligkeit=20", [](Settings& s) { s.options.brightness = 20; }, {}},
      {"the last good line counts",
       "helligkeit=10\nhelligkeit=x\n",
       [](Settings& s) { s.options.brightness = 10; },
       {"Zeile 2: Wert 'x' für helligkeit nicht lesbar"}},
      {"line numbers count every line",
       "; a\r\n\r\n[ton]\r\nfoo=1\r\n#\r\n\r\nbar\r\n",
       nothing,
       {"Zeile 4: unbekannter Schlüssel foo", "Zeile 7: kein '='"}},
      {"a carriage return inside a value",
       "helligkeit=3\r0",
       nothing,
       {"Zeile 1: Wert '3\r0' für helligkeit nicht lesbar"}},
      // Damaged lines amid good ones: each gives one message, the rest is read.
      {"NUL bytes",
       kit::writeIniFile({iniEntry("optionen", "helligkeit", "20"),
                          iniRaw("fenster_faktor=4\0"s
                                 "2"),
                          iniRaw("vollbild\0=ja"s), iniRaw("\0"s), iniEntry("ton", "lautstaerke_musik", "30")}),
       [](Settings& s) {
         s.options.brightness = 20;
         s.options.musicVolume = 30;
       },
       {"Zeile 3: Wert '4\0"s
        "2' für fenster_faktor nicht lesbar",
        "Zeile 4: unbekannter Schlüssel vollbild\0"s, "Zeile 5: kein '='"}},
      {"invalid UTF-8",
       kit::writeIniFile({iniRaw("dialog=spr\xE4"
                                 "che"),
                          iniRaw("\xC4NDERUNG=1"), iniRaw("\xFF\xFE"), iniEntry("ablauf", "originalmodus", "ja")}),
       [](Settings& s) { s.faithfulMode = true; },
       {"Zeile 1: Wert 'spr\xE4"
        "che' für dialog nicht lesbar",
        "Zeile 2: unbekannter Schlüssel \xC4nderung", "Zeile 3: kein '='"}},
      {"megabyte lines",
       kit::writeIniFile({iniRaw("; " + kMegabyteOfNines), iniEntry("optionen", "helligkeit", kMegabyteOfNines),
                          iniEntry("ton", "lautstaerke_effekte", "-" + kMegabyteOfNines), iniRaw(kMegabyteOfNines)}),
       [](Settings& s) {
         // The huge number saturates and then clamps, to 100 for brightness and to 0 for the
         // negative volume; the megabyte comment line gives no message.
         s.options.brightness = 100;
         s.options.effectsVolume = 0;
       },
       {"Zeile 6: kein '='"}},
  };
}

// Every case is read twice, and a null message list must give the same record; more stays 0
// because no case reaches twenty messages.
TEST(SettingsText, ReadCases) {
  for (const ReadCase& c : readCases()) {
    Settings expected;
    c.change(expected);
    SettingsMessages messages;
    EXPECT_EQ(parseSettingsText(c.text, &messages), expected) << c.name;
    EXPECT_EQ(messages.first, c.messages) << c.name;
    EXPECT_EQ(messages.more, 0u) << c.name;
    EXPECT_EQ(parseSettingsText(c.text, nullptr), expected) << c.name << " without a message list";
  }
}

// Reading appends its messages after the entries already in the list instead of replacing them.
TEST(SettingsText, MessagesAreAppended) {
  SettingsMessages messages;
  messages.first = {"vorher"};
  parseSettingsText("foo=1", &messages);
  EXPECT_EQ(messages.first, (std::vector<std::string>{"vorher", "Zeile 1: unbekannter Schlüssel foo"}));
}

// Text of n lines "x", each without '='.
std::string linesWithoutEquals(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "x\n";
  return text;
}

// A file of millions of bad lines once kept a message for each, while the
// log shows twenty: the first twenty are kept, the others counted, also
// when the list held messages before.
TEST(SettingsText, TheFirstTwentyMessagesAreKeptAndTheRestCounted) {
  // before is the number of messages already in the list; kept and more are the list size and the
  // count after reading, so 15 earlier messages plus 10 bad lines keep 20 and count 5.
  struct Case {
    std::size_t before;
    std::size_t badLines;
    std::size_t kept;
    std::uint64_t more;
  };
  const Case cases[] = {
      {0, 19, 19, 0}, {0, 20, 20, 0}, {0, 21, 20, 1}, {0, 100000, 20, 99980}, {15, 10, 20, 5}, {20, 3, 20, 3},
  };
  for (const Case& c : cases) {
    SettingsMessages messages;
    messages.first.assign(c.before, "vorher");
    const std::string text = "helligkeit=10\n" + linesWithoutEquals(c.badLines) + "lautstaerke_musik=20\n";
    Settings expected;
    expected.options.brightness = 10;
    expected.options.musicVolume = 20;
    EXPECT_EQ(parseSettingsText(text, &messages), expected) << c.badLines;
    ASSERT_EQ(messages.first.size(), c.kept) << c.badLines;
    EXPECT_EQ(messages.more, c.more) << c.badLines;
    if (c.kept > c.before) {
      EXPECT_EQ(messages.first[c.before], "Zeile 2: kein '='");
      EXPECT_EQ(messages.first.back(), "Zeile " + std::to_string(c.kept - c.before + 1) + ": kein '='");
    }
  }
}

// A key or value holding a NUL byte is quoted whole; a line as long as the
// file is quoted as far as a log line can show it, never inside a UTF-8
// sequence.
TEST(SettingsText, MessagesQuoteKeysAndValuesWholeUpToTheLimit) {
  const std::string longValue = "1" + std::string(kSettingsQuoteLimit, '0');
  // limit - 1 letters and a two-byte sequence put the limit inside that sequence, so the quote
  // must stop before it; one letter fewer makes the whole sequence fit.
  const std::string umlauts = std::string(kSettingsQuoteLimit - 1, 'a') + "\xC3\xA4" + "b";
  struct Case {
    std::string text;
    std::string message;
  };
  // The NUL cases show that keys and values are quoted whole around NUL bytes, and that only the
  // key part before the '=' is quoted.
  const Case cases[] = {
      {"lautstaerke_musik\0=5"s, "Zeile 1: unbekannter Schlüssel lautstaerke_musik\0"s},
      {"lautstaerke_musik=5\0"s, "Zeile 1: Wert '5\0' für lautstaerke_musik nicht lesbar"s},
      {"\0helligkeit\0=\0"s, "Zeile 1: unbekannter Schlüssel \0helligkeit\0"s},
      {"vollbild=" + std::string(kSettingsQuoteLimit + 10, 'j'),
       "Zeile 1: Wert '" + std::string(kSettingsQuoteLimit, 'j') + "' für vollbild nicht lesbar"},
      {umlauts + "=1", "Zeile 1: unbekannter Schlüssel " + std::string(kSettingsQuoteLimit - 1, 'a')},
      {"dialog=" + umlauts.substr(1), "Zeile 1: Wert '" + umlauts.substr(1, kSettingsQuoteLimit) + "' für dialog nicht lesbar"},
  };
  for (const Case& c : cases) {
    SettingsMessages messages;
    parseSettingsText(c.text, &messages);
    // Only the first 60 characters of the expected message go into the failure output, since some
    // are longer than the limit.
    EXPECT_EQ(messages.first, std::vector<std::string>{c.message}) << c.message.substr(0, 60);
  }
}

// Every key with a value other than its default, some outside all sections
// and some in another key's section.
std::vector<kit::IniLine> everyKey() {
  using kit::iniEntry;
  // The first key stands outside every section and filter sits in a section the reader does not
  // know, which shows that sections are not checked against keys.
  return {
      iniEntry("", "lautstaerke_sprache", "12"),
      iniEntry("optionen", "helligkeit", "77"),
      iniEntry("optionen", "menue_auto_schliessen", "ja"),
      iniEntry("optionen", "energieanzeige_immer", "nein"),
      iniEntry("optionen", "waffenwechsel_automatisch", "nein"),
      iniEntry("optionen", "dialog", "text"),
      iniEntry("optionen", "linkshaender_maus", "ja"),
      iniEntry("ton", "lautstaerke_effekte", "33"),
      iniEntry("ton", "lautstaerke_musik", "44"),
      iniEntry("ablauf", "skipintro", "nein"),
      iniEntry("ablauf", "originalmodus", "ja"),
      iniEntry("ablauf", "speichern_ueberall", "nein"),
      iniEntry("steuerung", "steuerung", "modern"),
      iniEntry("steuerung", "fenster_faktor", "3"),
      iniEntry("anzeige", "vollbild", "ja"),
      iniEntry("anzeige", "vollbild_exklusiv", "ja"),
      iniEntry("anzeige", "skalierung", "einpassen"),
      iniEntry("anzeige", "raender", "schwarz"),
      iniEntry("anzeige", "aufloesung", "1280x720"),
      iniEntry("anzeige", "seitenverhaeltnis", "16:10"),
      iniEntry("gibtsnicht", "filter", "kanten"),
  };
}

Settings everyKeyRecord() {
  Settings s;
  // The same aggregate order as the options: brightness, three flags, dialog mode 0 for "text", a
  // flag and then the effects, music and speech volumes.
  s.options = {77, true, false, false, 0, true, 33, 44, 12};
  s.faithfulMode = true;
  s.skipIntro = false;
  s.saveAnywhere = false;
  s.controls = 1;
  s.windowFactor = 3;
  s.fullscreen = true;
  s.exclusiveFullscreen = true;
  s.integerScaling = false;
  s.blurredBorders = false;
  s.width = 1280;
  s.height = 720;
  s.aspectRatio = 2;
  s.filter = 2;
  return s;
}

TEST(SettingsText, LineEndsAndSectionsDoNotMatter) {
  struct Case {
    const char* name;
    kit::IniLayout layout;
  };
  // The layout fields are the line end, whether the last line is closed and whether the byte-order
  // mark is written first.
  const Case cases[] = {
      {"CR LF", {"\r\n", true, false}},
      {"LF", {"\n", true, false}},
      {"CR LF, last line open", {"\r\n", false, false}},
      {"LF, last line open", {"\n", false, false}},
  };
  for (const Case& c : cases) {
    SettingsMessages messages;
    EXPECT_EQ(parseSettingsText(kit::writeIniFile(everyKey(), c.layout), &messages), everyKeyRecord()) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name;
  }

  // With the mark the first line is no key, so it gives one message; the
  // rest reads the same.
  std::vector<kit::IniLine> lines = everyKey();
  // A comment line goes first so that the mark spoils only that line, which then lacks an '=';
  // without it the mark would join the first key and make it unknown.
  lines.insert(lines.begin(), kit::iniRaw("; Kommentar"));
  SettingsMessages messages;
  EXPECT_EQ(parseSettingsText(kit::writeIniFile(lines, {"\r\n", true, true}), &messages), everyKeyRecord());
  EXPECT_EQ(messages.first, std::vector<std::string>{"Zeile 1: kein '='"});
}

TEST(SettingsText, RecordsInRangeComeBackUnchanged) {
  // A fixed seed makes the 200 records the same on every run, so a failure names a record that can
  // be repeated.
  kit::PseudoRandom random(37);
  // The range size is high - low + 1, so both bounds are included.
  const auto between = [&random](std::int32_t low, std::int32_t high) {
    return low + static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(high - low + 1)));
  };
  const auto flag = [&random] { return random.below(2) == 1; };
  for (int i = 0; i < 200; ++i) {
    Settings s;
    // Every bound matches a range the reader accepts without clamping or refusing, so the record
    // read back must equal the one written.
    s.options = {between(0, 100), flag(),          flag(),          flag(),         between(0, 2),
                 flag(),          between(0, 100), between(0, 100), between(0, 100)};
    s.faithfulMode = flag();
    s.skipIntro = flag();
    s.saveAnywhere = flag();
    s.controls = between(0, 1);
    s.windowFactor = between(0, 8);
    s.fullscreen = flag();
    s.exclusiveFullscreen = flag();
    s.integerScaling = flag();
    s.blurredBorders = flag();
    s.width = between(320, 7680);
    s.height = between(240, 4320);
    s.aspectRatio = between(0, 2);
    s.filter = between(0, 2);

    SettingsMessages messages;
    // The written text must read back without a single message, not just to the same record.
    EXPECT_EQ(parseSettingsText(writeSettingsText(s), &messages), s) << "record " << i;
    EXPECT_TRUE(messages.empty()) << "record " << i;
  }
}

}  // namespace
}  // namespace halvex
