#include "common/settings_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/settings_text.h"
#include "tests/kit/pseudo_random.h"

namespace halvex {
namespace {

// What the reader gives for count lines without '='.
SettingsMessages numbered(std::size_t count) {
  SettingsMessages messages;
  for (std::size_t i = 1; i <= count; ++i) {
    if (messages.roomForMore()) {
      messages.first.push_back("Zeile " + std::to_string(i) + ": kein '='");
    } else {
      ++messages.more;
    }
  }
  return messages;
}

TEST(SettingsMessages, TheFirstTwentyAndACountOfTheRest) {
  struct Case {
    std::size_t messages;
    std::size_t shown;
    std::string last;
  };
  const Case cases[] = {
      {0, 0, ""},
      {1, 1, "/spiel/halvex.ini: Zeile 1: kein '='"},
      {20, 20, "/spiel/halvex.ini: Zeile 20: kein '='"},
      {21, 20, "/spiel/halvex.ini: 1 weitere Warnung ausgelassen"},
      {797, 20, "/spiel/halvex.ini: 777 weitere Warnungen ausgelassen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages);
    const std::vector<std::string> lines = settingsMessageLines("/spiel/halvex.ini", numbered(c.messages));
    ASSERT_EQ(lines.size(), c.shown + (c.messages > c.shown ? 1 : 0));
    for (std::size_t i = 0; i < c.shown; ++i) {
      EXPECT_EQ(lines[i], "/spiel/halvex.ini: Zeile " + std::to_string(i + 1) + ": kein '='");
    }
    if (!lines.empty()) {
      EXPECT_EQ(lines.back(), c.last);
    }
  }
}

// A file of binary junk: nearly every line is a message, and the log gets
// twenty of them and the count of the others.
TEST(SettingsMessages, BinaryJunkGivesTwentyOneLines) {
  const std::vector<std::uint8_t> junk = kit::randomBytes(64 * 1024, 1);
  SettingsMessages messages;
  parseSettingsText(std::string(junk.begin(), junk.end()), &messages);
  ASSERT_EQ(messages.first.size(), 20u);
  ASSERT_GT(messages.more, 80u);
  const std::vector<std::string> lines = settingsMessageLines("halvex.ini", messages);
  ASSERT_EQ(lines.size(), 21u);
  std::string last = "halvex.ini: " + messages.first[19];
  std::replace(last.begin(), last.end(), '\0', '?');
  EXPECT_EQ(lines[19], last);
  EXPECT_EQ(lines[20], "halvex.ini: " + std::to_string(messages.more) + " weitere Warnungen ausgelassen");
}

// The log writes its lines as C strings: a NUL byte in a key once cut the
// line there, and "lautstaerke_musik\0" read as the known key.
TEST(SettingsMessages, ANulByteIsShownAndEndsNoLine) {
  using namespace std::string_literals;
  SettingsMessages messages;
  parseSettingsText("lautstaerke_musik\0=5\nhelligkeit=\0\0x\n"s, &messages);
  EXPECT_EQ(settingsMessageLines("/spiel/halvex.ini", messages),
            (std::vector<std::string>{"/spiel/halvex.ini: Zeile 1: unbekannter Schlüssel lautstaerke_musik?",
                                      "/spiel/halvex.ini: Zeile 2: Wert '??x' für helligkeit nicht lesbar"}));
}

}  // namespace
}  // namespace halvex
