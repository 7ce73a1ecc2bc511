/*
 * Tests for the ENG text parser. A kit writer builds a scrambled file from a description. parseEng
 * reads it back, and each test compares the parsed events, topics and records, or the message
 * thrown, against that description. The key comes either from the file's own bytes through
 * deriveEngKey or from the caller, and applyEngScramble can descramble any slice once told where
 * it starts. Each error case changes one field of the sample description and expects one exact
 * message.
 */
#include "engine/formats/eng_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/kit/eng_file.h"
#include "tests/kit/messages.h"

namespace halvex {
namespace {

// The sample covers an event with a qualifier and two topic names, an event with nothing but a
// name, a topic whose entries include an empty string, and a record whose strings are all empty.
kit::EngFile sampleFile() {
  kit::EngFile file;
  // The last head word has every bit set, so the head words must be read back as full unsigned
  // 32-bit values.
  file.headWords = {7, 8, 9, 0xFFFFFFFF};
  kit::EngEventEntry event;
  event.words = {1, 2, 3, 4, 5};
  event.name = "TALK_SMITH";
  event.qualifier = "FIRST";
  event.topics = {"SMITH_HELLO", "SMITH_WARES"};
  file.events.push_back(event);
  kit::EngEventEntry empty;
  empty.name = "NOTHING";
  file.events.push_back(empty);
  kit::EngTopicEntry topic;
  topic.words = {40, 41, 42, 43};
  topic.name = "SMITH_HELLO";
  // The empty middle entry has to come back as an entry of its own, not shorten the list to one
  // item.
  topic.entries = {"SMITH_1", "", "SMITH_2"};
  file.topics.push_back(topic);
  // The fifth string of the first record holds bytes above 0x7F, which the parser must return
  // exactly as written.
  file.records = {{"SMITH_1", "SMITH", "BROWN", "x", "Gr\xFC\xDF" "e, Fremder."},
                  {"SMITH_2", "", "", "", ""}};
  return file;
}

// Without a key argument, parseEng takes the key from the file itself.
EngText parseEngFile(const std::vector<std::uint8_t>& bytes) { return parseEng(bytes.data(), bytes.size()); }

// Returns whatever message the parse throws. The good-size check below expects an empty string
// when nothing is thrown.
std::string messageOfParse(const std::vector<std::uint8_t>& bytes) {
  return kit::messageOf([&] { parseEngFile(bytes); });
}

TEST(EngText, ReadsEverythingOfAKitFile) {
  const std::vector<std::uint8_t> stored = kit::writeEng(sampleFile());
  const std::vector<std::uint8_t> before = stored;
  const EngText text = parseEngFile(stored);
  EXPECT_EQ(stored, before);  // the input is not changed

  EXPECT_EQ(text.headWords, (std::array<std::uint32_t, 4>{7, 8, 9, 0xFFFFFFFF}));
  ASSERT_EQ(text.events.size(), 2u);
  EXPECT_EQ(text.events[0].words, (std::array<std::uint32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(text.events[0].name, "TALK_SMITH");
  EXPECT_EQ(text.events[0].qualifier, "FIRST");
  EXPECT_EQ(text.events[0].topics, (std::vector<std::string>{"SMITH_HELLO", "SMITH_WARES"}));
  EXPECT_EQ(text.events[1].name, "NOTHING");
  EXPECT_TRUE(text.events[1].topics.empty());
  ASSERT_EQ(text.topics.size(), 1u);
  EXPECT_EQ(text.topics[0].words, (std::array<std::uint32_t, 4>{40, 41, 42, 43}));
  EXPECT_EQ(text.topics[0].name, "SMITH_HELLO");
  EXPECT_EQ(text.topics[0].entries, (std::vector<std::string>{"SMITH_1", "", "SMITH_2"}));
  ASSERT_EQ(text.records.size(), 2u);
  EXPECT_EQ(text.records[0].strings, (std::array<std::string, 5>{"SMITH_1", "SMITH", "BROWN", "x",
                                                                  "Gr\xFC\xDF" "e, Fremder."}));
  // key() gives the first of the five strings. The second record's text() is empty because all of
  // its strings are empty.
  EXPECT_EQ(text.records[0].key(), "SMITH_1");
  EXPECT_EQ(text.records[1].text(), "");

  // An empty file of head only.
  const EngText none = parseEngFile(kit::writeEng(kit::EngFile{}));
  // A description with no entries is written as a head only, and parsing it must give three empty
  // lists rather than fail.
  EXPECT_TRUE(none.events.empty() && none.topics.empty() && none.records.empty());
}

TEST(EngText, KeyComesFromTheFileItself) {
  // Files scrambled with different keys all read; the key found is the one
  // the writer chose.
  const kit::EngKey keys[] = {kit::kKitEngKey, {{0, 0, 0}, 0}, {{0xFF, 0x01, 0x80}, 0xFF}, {{0x12, 0x34, 0x56}, 1}};
  for (const kit::EngKey& key : keys) {
    const std::vector<std::uint8_t> stored = kit::writeEng(sampleFile(), key);
    // Each key is checked three ways: recovered by deriveEngKey, used implicitly by parseEng, and
    // passed to parseEng explicitly.
    EXPECT_EQ(deriveEngKey(stored.data(), stored.size()), (EngScrambleKey{key.table, key.step}));
    EXPECT_EQ(parseEngFile(stored).records[0].key(), "SMITH_1");
    EXPECT_EQ(parseEng(stored.data(), stored.size(), EngScrambleKey{key.table, key.step}).events[0].name,
              "TALK_SMITH");
  }
}

TEST(EngText, ScramblingDependsOnThePosition) {
  kit::EngFile file;
  file.records = {{"SAME", "SAME", "SAME", "SAME", "SAME"}};
  const std::vector<std::uint8_t> plain = kit::writeEngPlain(file);
  const std::vector<std::uint8_t> stored = kit::writeEng(file);
  // The two 5-byte slices are taken as two successive copies of "SAME" with its terminator. Equal
  // plain bytes that scramble to unequal bytes show that the scramble depends on position.
  const std::vector<std::uint8_t> first(stored.begin() + 32, stored.begin() + 37);
  const std::vector<std::uint8_t> second(stored.begin() + 37, stored.begin() + 42);
  EXPECT_NE(first, second);

  // Descrambling a prefix, or the file in pieces, gives the same bytes as
  // descrambling the whole.
  const EngScrambleKey key{kit::kKitEngKey.table, kit::kKitEngKey.step};
  // At each cut the head is descrambled from offset 0 and the tail with its start offset passed
  // in. Both must match the plain file at the same positions, so the result depends only on a
  // byte's absolute offset.
  for (const std::size_t cut : {std::size_t{1}, std::size_t{5}, std::size_t{16}, stored.size() - 1}) {
    std::vector<std::uint8_t> head(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut));
    applyEngScramble(key, head.data(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), plain.begin())) << cut;
    std::vector<std::uint8_t> tail(stored.begin() + static_cast<std::ptrdiff_t>(cut), stored.end());
    applyEngScramble(key, tail.data(), tail.size(), cut);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), plain.begin() + static_cast<std::ptrdiff_t>(cut))) << cut;
  }
}

TEST(EngText, Messages) {
  // Copies the sample, applies one edit and writes it, so each case differs from a valid file in
  // one field only.
  const auto variant = [](auto change) {
    kit::EngFile file = sampleFile();
    change(file);
    return kit::writeEng(file);
  };
  std::vector<std::uint8_t> twelve = kit::writeEng(sampleFile());
  // Twelve bytes cannot hold the head, so the failure comes from the byte reader before any ENG
  // check.
  twelve.resize(12);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const Case cases[] = {
      {"12 bytes", twelve, "ByteView::read außerhalb des Bereichs"},
      {"event count above the limit", variant([](kit::EngFile& f) { f.eventCount = 100001; }),
       "ENG: Zahlen unplausibel"},
      {"topic count above the limit", variant([](kit::EngFile& f) { f.topicCount = 100001; }),
       "ENG: Zahlen unplausibel"},
      {"record count above the limit", variant([](kit::EngFile& f) { f.recordCount = 100001; }),
       "ENG: Zahlen unplausibel"},
      {"topic names beyond the file", variant([](kit::EngFile& f) { f.events[0].topicCount = 1000; }),
       "ENG: Themenzahl unplausibel"},
      {"entry texts beyond the file", variant([](kit::EngFile& f) { f.topics[0].entryCount = 1000; }),
       "ENG: Antwortzahl unplausibel"},
      {"last string without terminator", variant([](kit::EngFile& f) {
         // A non-empty last string without its terminator makes the reader run off the end of the
         // file.
         f.records.back()[4] = "Ende";
         f.dropLastTerminator = true;
       }),
       "ByteView::read außerhalb des Bereichs"},
      {"one byte after the last record", variant([](kit::EngFile& f) { f.trailing = {0}; }),
       "ENG: Daten hinter der letzten Antwort"},
      {"one record more than written", variant([](kit::EngFile& f) { f.recordCount = 3; }),
       "ByteView::read außerhalb des Bereichs"},
  };
  for (const Case& c : cases) EXPECT_EQ(messageOfParse(c.bytes), c.message) << c.what;
}

TEST(EngText, SizeFieldIsCheckedWithAKnownKey) {
  // With a key taken from the file the size field always matches; with a
  // known key a wrong one is found.
  kit::EngFile file = sampleFile();
  const std::vector<std::uint8_t> good = kit::writeEng(file);
  // The size field is set one above the real file size.
  file.sizeField = static_cast<std::uint32_t>(good.size() + 1);
  const std::vector<std::uint8_t> bad = kit::writeEng(file);
  const EngScrambleKey key{kit::kKitEngKey.table, kit::kKitEngKey.step};
  // With a known key the wrong size field is reported. The good file passes with no message.
  EXPECT_EQ(kit::messageOf([&] { parseEng(bad.data(), bad.size(), key); }), "ENG: Größenfeld passt nicht zur Datei");
  EXPECT_EQ(kit::messageOf([&] { parseEng(good.data(), good.size(), key); }), "");
  // A 15-byte prefix fails in the byte reader, not in the size check, so the head must be read in
  // full before its size field is compared.
  const std::vector<std::uint8_t> short15(good.begin(), good.begin() + 15);
  EXPECT_EQ(kit::messageOf([&] { parseEng(short15.data(), short15.size(), key); }),
            "ByteView::read außerhalb des Bereichs");
}

}  // namespace
}  // namespace halvex
