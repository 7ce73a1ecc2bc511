/*
 * Descrambles a copy of an ENG file, with a key taken from its first bytes or given by the caller,
 * and parses the plain copy from front to back: the size and three counts, four head words, then
 * every event, topic and text record. readString and readStrings share one ByteReader whose
 * position moves through the whole file, so the parts must be read in exactly this order. A byte
 * left after the last record fails the parse.
 */
#include "engine/formats/eng_text.h"

#include <cstring>
#include <stdexcept>

#include "engine/core/byte_view.h"
#include "engine/formats/format_error.h"

namespace halvex {

namespace {

// A string up to its zero byte; the position moves past the zero.
std::string readString(ByteReader& reader) {
  const std::uint8_t* start = reader.data + reader.position;
  // The search is bounded by the bytes left, so a string without a zero byte throws the view's
  // range error instead of reading past the file.
  const void* zero = std::memchr(start, 0, reader.remaining());
  if (zero == nullptr) throwViewReadOutOfRange();
  const std::size_t length = static_cast<const std::uint8_t*>(zero) - start;
  reader.skip(length + 1);
  return std::string(reinterpret_cast<const char*>(start), length);
}

// n strings, each needing at least its terminator, so n above the bytes
// left cannot be right.
std::vector<std::string> readStrings(ByteReader& reader, std::uint32_t n, const char* tooMany) {
  // Checked before reserve, so a corrupt count cannot cause a huge allocation; for example, 10
  // strings in 7 remaining bytes fail here.
  if (n > reader.remaining()) failFormat(tooMany);
  std::vector<std::string> strings;
  strings.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) strings.push_back(readString(reader));
  return strings;
}

EngText parsePlain(ByteView file) {
  if (file.size < 16) throwViewReadOutOfRange();
  ByteReader reader(file);
  if (reader.readU32() != file.size) failFormat("ENG: Größenfeld passt nicht zur Datei");
  const std::uint32_t eventCount = reader.readU32();
  const std::uint32_t topicCount = reader.readU32();
  const std::uint32_t recordCount = reader.readU32();
  // Capping the counts makes a corrupt head fail with a format error before any loop runs.
  if (eventCount > kEngMaxCount || topicCount > kEngMaxCount || recordCount > kEngMaxCount) {
    failFormat("ENG: Zahlen unplausibel");
  }

  EngText text;
  for (std::uint32_t& word : text.headWords) word = reader.readU32();

  for (std::uint32_t e = 0; e < eventCount; ++e) {
    EngEvent event;
    // The topic count comes before the event's five words and two strings, but the topics
    // themselves follow the strings.
    const std::uint32_t n = reader.readU32();
    for (std::uint32_t& word : event.words) word = reader.readU32();
    event.name = readString(reader);
    event.qualifier = readString(reader);
    event.topics = readStrings(reader, n, "ENG: Themenzahl unplausibel");
    text.events.push_back(std::move(event));
  }
  for (std::uint32_t t = 0; t < topicCount; ++t) {
    EngTopic topic;
    const std::uint32_t n = reader.readU32();
    for (std::uint32_t& word : topic.words) word = reader.readU32();
    topic.name = readString(reader);
    topic.entries = readStrings(reader, n, "ENG: Antwortzahl unplausibel");
    text.topics.push_back(std::move(topic));
  }
  for (std::uint32_t r = 0; r < recordCount; ++r) {
    EngTextRecord record;
    for (std::string& s : record.strings) s = readString(reader);
    text.records.push_back(std::move(record));
  }
  if (reader.remaining() != 0) failFormat("ENG: Daten hinter der letzten Antwort");
  return text;
}

EngText parseWithKey(const std::uint8_t* bytes, std::size_t count, const EngScrambleKey& key) {
  const ByteView original = viewOf(bytes, count);
  // Descrambles a private copy, so the caller's bytes stay unchanged.
  std::vector<std::uint8_t> plain(original.data, original.data + original.size);
  applyEngScramble(key, plain.data(), plain.size());
  return parsePlain(viewOf(plain));
}

}  // namespace

EngText parseEng(const std::uint8_t* bytes, std::size_t count) {
  // The key comes from the first four bytes; a file too short for the
  // head fails before that as it would with any key.
  if (count < 16) throwViewReadOutOfRange();
  return parseWithKey(bytes, count, deriveEngKey(bytes, count));
}

EngText parseEng(const std::uint8_t* bytes, std::size_t count, const EngScrambleKey& key) {
  return parseWithKey(bytes, count, key);
}

}  // namespace halvex
